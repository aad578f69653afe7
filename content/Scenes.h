#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "content/GameContent.h"

namespace engine {
class SceneManager;
}

namespace Marnivo {

// The scene the game opens with.
inline constexpr const char* kFirstScene = "Boot";

// The game's own scenes; every other scene is a level, named by its catalogue entry.
bool IsFixedScene(std::string_view name);
// The scenes of the start-up flow, before it arrives at the map or a level.
bool IsStartUpScene(std::string_view name);

// How the level scenes are dressed for a run.
struct SceneOptions {
    bool autopilot = false;                // the monster steers itself (the bot's runs)
    std::optional<int32_t> buildingCount;  // a city of this many buildings (benchmarks, balance runs)
};

// Registers every scene of the game, each built from the content.
void RegisterScenes(engine::SceneManager& scenes, std::shared_ptr<const GameContent> content,
                    SceneOptions options = {});

}  // namespace Marnivo
