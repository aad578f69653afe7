#pragma once

#include <cstdint>
#include <optional>

#include "content/GameContent.h"
#include "game/core/Level.h"

namespace Marnivo {

// The level's city in the scene being built, the same for the same seed: the ground (tagged
// "Terrain"), buildings and utilities for its tasks, scenery, the "EnemySpawnPoints" object and the
// "BonusSpawner" with the bonus settings. `buildingCount` overrides the number of buildings (a
// benchmark builds big cities). Randomness comes from the level's seed, never the game's own.
void BuildCity(const GameContent& content, const Level& level,
               std::optional<int32_t> buildingCount = std::nullopt);

}  // namespace Marnivo
