#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    bool powers = true;               // the bot fires rage and fire breath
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
    bool started = false;  // the level scene was reached
    bool won = false;      // the level-won window opened
    bool lost = false;     // the level ended with the monster down
    bool ended = false;    // won, lost, or free play at its time limit
    bool timedOut = false;  // stopped at the time limit
    double gameTime = 0;  // seconds of game time in the level
    std::string timerLabel;
    std::map<std::string, int> stats;  // by task type
    int score = 0;
    float health = 0;
    int buildingsStanding = 0, buildingsFallen = 0;
    int utilitiesStanding = 0, utilitiesFallen = 0;
    std::map<std::string, BonusFigures> bonuses;  // by bonus type
    int radCollected = 0;
    int rageUsed = 0, firebreathUsed = 0;
    std::vector<float> healthTimeline;  // once per second of game time

    // How the run stopped: "won", "monster down" or "time limit".
    std::string end() const;
    std::string ToJson() const;
    std::string Describe() const;
};

// Launches the game, starts the level through the level catalogue in the given mode and runs it on
// the virtual clock until it ends, printing the countdown once per second of game time.
PlayOutcome PlayLevel(GameSession& session, const PlayOptions& options, std::ostream& out);

}  // namespace vorgan
