#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>

#include "content/GameContent.h"
#include "content/Scenes.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Runtime.h"

namespace vorgan {

struct SessionOptions {
    std::filesystem::path dataFolder;                                // empty: the user's data folder
    std::optional<std::chrono::system_clock::time_point> wallClock;  // unset: the real clock now
    std::filesystem::path contentFolder;                             // empty: the bundled content
    uint32_t seed = 0;
    engine::SimulatedAdSettings ads;
    Marnivo::SceneOptions scenes;
};

// The game on a data folder with its content: a runtime whose scenes are the game's.
class GameSession {
public:
    // Null, with every content error written to `errors`, when the content does not load.
    static std::unique_ptr<GameSession> Open(const SessionOptions& options, std::ostream& errors);

    // Runs the start-up flow as a phone does at launch (first scene, consent, set-up, loading screen)
    // until it arrives at the map or a level; false if it never arrives.
    bool Launch();

    engine::Runtime& runtime() { return *runtime_; }
    const Marnivo::GameContent& content() const { return *content_; }

private:
    GameSession(std::shared_ptr<const Marnivo::GameContent> content, const SessionOptions& options);

    std::shared_ptr<const Marnivo::GameContent> content_;
    std::unique_ptr<engine::Runtime> runtime_;
};

std::filesystem::path BundledContentFolder();

}  // namespace vorgan
