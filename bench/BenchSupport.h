#pragma once

#include <unistd.h>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/GameSession.h"
#include "app/LevelRun.h"

namespace bench_support {

// A fresh folder for one benchmark's data.
inline std::filesystem::path BenchFolder(const char* name) {
    auto folder = std::filesystem::temp_directory_path() /
                  (std::string("vorgan-bench-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Swallows what a run prints: the printing is not what is measured.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

// Level 1 under the autopilot in a fresh data folder, every frame in play told to `watch`; with a
// building count, the city is built with that many.
inline void PlayWatchedLevel(const char* folderName, vorgan::PlayWatch& watch, std::ostream& out,
                             int32_t buildingCount = 0) {
    vorgan::SessionOptions options;
    options.dataFolder = BenchFolder(folderName);
    options.scenes.autopilot = true;
    if (buildingCount > 0) options.scenes.buildingCount = buildingCount;
    auto session = vorgan::GameSession::Open(options, out);
    vorgan::PlayOptions play;
    play.level = 1;
    play.watch = &watch;
    vorgan::PlayLevel(*session, play, out);
    std::filesystem::remove_all(options.dataFolder);
}

}  // namespace bench_support
