#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/GameSession.h"
#include "app/LevelSequence.h"
#include "game/core/LevelModeEnum.h"

namespace vorgan {

struct BenchOptions {
    LevelRange levels{1, 1};
    Marnivo::LevelModeEnum mode = Marnivo::LevelModeEnum::normal;
    int seeds = 1;                  // each level is played with seeds 1 to this
    float cityScale = 1;            // each city has this many times its own number of buildings
    std::filesystem::path csvFile;  // one line per frame in play; empty: none
};

// Plays whole levels with the bot, each in a fresh game on a fresh data folder, and prints per level
// where the frames in play spent their time. False when a level cannot be played or the CSV file
// cannot be written.
bool RunBench(const SessionOptions& session, const BenchOptions& options, std::ostream& out,
              std::ostream& errors);

}  // namespace vorgan
