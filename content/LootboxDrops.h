#pragma once

#include "content/GameContent.h"
#include "engine/core/Prefab.h"
#include "game/core/Level.h"

namespace Marnivo {

// The chest carrier: a falling body with its parachute, landing marks and the chest's controller.
engine::Prefab ChestCarrierPrefab();

// The level's "LootboxSpawner" with every kind of box (each with its chest model) and a marker at
// each of the level's drop places.
void BuildLootboxSpawner(const LootboxSettingsData& lootboxes, const Level& level);

}  // namespace Marnivo
