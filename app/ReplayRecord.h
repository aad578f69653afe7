#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/LevelRun.h"
#include "app/LevelSequence.h"
#include "content/ContentLoader.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/StateHash.h"

namespace vorgan {

// The run's state at one moment of game time.
struct Checkpoint {
    double time = 0;  // game time since the run started
    engine::StateHash state;
};

// What `play --record` writes and `replay` reads: everything a run depends on, and the state it went
// through. Paths are left out on purpose: a replay writes only where its own command line says.
struct ReplayRecord {
    uint32_t seed = 0;
    std::string contentHash;  // HashContentFolder of the content played
    std::chrono::system_clock::time_point wallClock;
    LevelRange levels;
    PlayOptions play;  // its input is `input` below
    bool autopilot = false;
    engine::SimulatedAdSettings ads;
    // The data folder's state.json and settings.json as they were at the start; unset when absent.
    std::optional<std::string> startState;
    std::optional<std::string> startSettings;  // without the advertising key
    // The advertising key's shape: each lowercase hexadecimal character as '0', any other as 'x'. It
    // decides whether ads are on as the key did, and gives nothing of the key away. Unset: no key.
    std::optional<std::string> adKeyShape;
    std::vector<std::string> input;       // input script lines, each one JSON object
    std::vector<Checkpoint> checkpoints;  // every 10 s of game time, and the end last

    std::string ToJson() const;
};

// The record in `file`, checked as strictly as content: every problem is added to `errors` (file,
// field path, reason) and then the result is unset.
std::optional<ReplayRecord> ReadReplayRecord(const std::filesystem::path& file,
                                             std::vector<Marnivo::ContentError>& errors);

// A hash of every file in the content folder, by relative path and bytes; empty when one cannot be read.
std::string HashContentFolder(const std::filesystem::path& folder);

}  // namespace vorgan
