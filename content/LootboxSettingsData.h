#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/city/Lootbox.h"

namespace Marnivo {

// The lootboxes as read from lootboxes.json; each level scene makes its own spawner from them, with
// the chest models and the carrier.
struct LootboxSettingsData {
    float spawnInterval = 60;
    float spawnRandomAdditive = 60;
    std::vector<Lootbox> lootboxes;                                               // without their models
    std::map<std::string, std::vector<engine::Vector3>, std::less<>> dropPlaces;  // by level name
};

}  // namespace Marnivo
