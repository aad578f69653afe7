#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "game/core/LevelModeEnum.h"

namespace vorgan {

class GameSession;

struct PlayOptions {
    int level = 0;
    Marnivo::LevelModeEnum mode = Marnivo::LevelModeEnum::normal;
    double maxMinutes = 30;  // of game time in the level
};

// What happened in one headless level run.
struct PlayOutcome {
    std::vector<std::string> scenes;  // entered, in order
    int level = 0;
    std::string mode;
    bool started = false;  // the level scene was reached
    bool won = false;      // the level-won window opened
    bool ended = false;    // won, lost, or (free play) no timed end
    bool timedOut = false;
    double gameTime = 0;  // seconds of game time in the level
    std::string timerLabel;

    std::string ToJson() const;
};

// Launches the game, starts the level through the level catalogue in the given mode and runs it on
// the virtual clock until it ends, printing the countdown once per second of game time.
PlayOutcome PlayLevel(GameSession& session, const PlayOptions& options, std::ostream& out);

}  // namespace vorgan
