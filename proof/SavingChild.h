#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/platform/Files.h"

namespace proof {

// Where the child stops itself (SIGSTOP) for the crash test to kill it: at one step of its n-th save of
// state.json (counted from 1). Unset: it plays until it is killed at a moment of the test's choosing.
struct StopPoint {
    engine::Files::SaveStep step = engine::Files::SaveStep::Renamed;
    int save = 1;
};

// The child process of the crash test: relaunches the game on `dataFolder` again and again, and plays
// levels to their end with rewards, buys upgrades and rage, earns currency and resets the progress,
// reporting every change of a file to `reportFd`. Never returns.
[[noreturn]] void RunSavingChild(const std::filesystem::path& dataFolder, uint32_t seed,
                                 std::optional<StopPoint> stop, int reportFd);

}  // namespace proof
