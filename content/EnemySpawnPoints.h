#pragma once

#include "content/CityLayout.h"
#include "content/CityLooks.h"
#include "content/EnemyParameters.h"

namespace Marnivo {

// The level's "EnemySpawnPoints" object with one point per entry of the content, spread along the
// city's avenue, each with its placeholder model and its highlight marker.
void BuildEnemySpawnPoints(const EnemyParameters& enemies, const CityParameters& city,
                           const CityLayout& layout, CityLooks& looks);

}  // namespace Marnivo
