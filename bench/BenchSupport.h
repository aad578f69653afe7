#pragma once

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/GameSession.h"
#include "app/LevelRun.h"
#include "content/ContentLoader.h"
#include "content/Scenes.h"
#include "engine/core/Debug.h"
#include "engine/platform/Analytics.h"

namespace bench_support {

constexpr float kFrame = 1.0f / 60;  // one frame at the display's rate

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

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

// Level 1's scene straight from its builder, without the start-up flow: `Enter` loads it and runs its
// first frames (wake, start, the first physics steps, and Bullet moving the city into its tree of
// resting objects on the third), every building standing.
class LevelScene {
public:
    explicit LevelScene(std::optional<int32_t> buildings, bool autopilot = true) {
        engine::Debug::SetStderrEnabled(false);
        engine::RuntimeOptions options;
        options.dataFolder = BenchFolder("level");
        options.analytics = std::make_shared<engine::MemoryAnalyticsSink>();
        runtime = std::make_unique<engine::Runtime>(options);
        content_ = std::make_shared<const Marnivo::GameContent>(
            std::move(*Marnivo::LoadContent(vorgan::BundledContentFolder()).content));
        Marnivo::SceneOptions scenes;
        scenes.autopilot = autopilot;
        scenes.buildingCount = buildings;
        Marnivo::RegisterScenes(runtime->scenes(), content_, scenes);
    }
    ~LevelScene() { std::filesystem::remove_all(runtime->dataFolder()); }
    LevelScene(const LevelScene&) = delete;
    LevelScene& operator=(const LevelScene&) = delete;

    void Enter() {
        runtime->scenes().LoadScene(content_->levels[1].name);
        for (int frame = 0; frame < 4; ++frame) runtime->Tick(0.02f);
    }

    std::unique_ptr<engine::Runtime> runtime;

private:
    std::shared_ptr<const Marnivo::GameContent> content_;
};

}  // namespace bench_support
