#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CitySurvey.h"
#include "app/LevelEndBot.h"
#include "app/PlayWatch.h"
#include "app/RewardBot.h"
#include "engine/input/InputSource.h"
#include "game/core/LevelModeEnum.h"

namespace vorgan {

class GameSession;

struct PlayOptions {
    int level = 0;
    Marnivo::LevelModeEnum mode = Marnivo::LevelModeEnum::normal;
    // Game time in the level before the run stops; unset: 30 minutes, or 3 for free play, which has
    // no end of its own.
    std::optional<double> maxMinutes;
    std::shared_ptr<engine::InputSource> input;  // timed inputs from the level's start; null: none
    bool powers = true;                          // the bot fires rage and fire breath
    LevelEndPolicy levelEnd;                     // what the bot does at the level's end window
    RewardPolicy rewards;                        // which revive and lootbox videos the bot takes
    // The game is under way and the last level's way out has already asked for this one.
    bool continuing = false;
    // The level has come in already (the menu started it through its play window); with continuing.
    bool levelOnScreen = false;
    PlayWatch* watch = nullptr;  // told of each frame of the level in play (the benchmark, a recording)
    bool cityMap = false;        // the outcome lists the city's footprints and what of it still stands
};

struct BonusFigures {
    int dropped = 0;
    int collected = 0;
};

// What happened in one headless level run.
struct PlayOutcome {
    std::vector<std::string> scenes;  // entered, in order
    int level = 0;
    std::string mode;
    bool started = false;   // the level scene was reached
    bool won = false;       // the level-won window opened
    bool lost = false;      // the level ended with the monster down
    bool ended = false;     // won, lost, or free play at its time limit
    bool timedOut = false;  // stopped at the time limit
    double gameTime = 0;    // seconds of game time in the level
    std::string timerLabel;
    std::map<std::string, int> stats;  // by task type
    int score = 0;
    float health = 0;
    int buildingsStanding = 0, buildingsFallen = 0;
    int utilitiesStanding = 0, utilitiesFallen = 0;
    std::map<std::string, BonusFigures> bonuses;  // by bonus type
    int radCollected = 0;
    int rageUsed = 0, firebreathUsed = 0;
    std::vector<float> healthTimeline;                      // once per second of game time
    std::vector<int> scoreTimeline;                         // likewise
    std::map<std::string, std::vector<int>> crashTimeline;  // likewise, the count of each task type
    std::optional<double> allTasksTime;                     // game time at which the last open task was met
    std::vector<CityFootprint> city;                        // with PlayOptions::cityMap
    std::string revived = "no";  // how the monster came back from its fall: "free", "video" or "no"
    LootboxFigures lootboxes;
    int enemiesCount = 0, enemiesDestroyed = 0;
    float damageTaken = 0;        // health the monster lost, heals not set against it
    std::vector<bool> tasksDone;  // per task of the level, in order: its target in this mode reached
    LevelEndFigures levelEnd;     // the summary, the x3 video and the way out the bot took
    int coinCount = 0, rageCount = 0, firebreathCount = 0;  // the save record at the end of the run

    // How the run stopped: "won", "monster down", "time limit", or "level left" for another way out.
    std::string end() const;
    std::string ToJson() const;
    std::string Describe() const;
};

// Launches the game, starts the level through the level catalogue in the given mode and runs it on
// the virtual clock until it ends, printing the countdown once per second of game time.
PlayOutcome PlayLevel(GameSession& session, const PlayOptions& options, std::ostream& out);

}  // namespace vorgan
