#pragma once

#include "content/CityLooks.h"
#include "content/EnemyParameters.h"
#include "engine/core/Prefab.h"

namespace Marnivo {

// The templates of a level's enemy assault: one enemy per kind and the airdrop's landing platform.
struct EnemyTemplates {
    engine::Prefab apcMini;
    engine::Prefab apc;
    engine::Prefab tank;
    engine::Prefab landing;
};

// Each enemy: a root tagged "Building" with its box, its Enemy statistics and a destructible of task
// type Enemies; under it the base (its placeholder model, the crash's only stage) carrying the guns,
// each with its engagement volume, turret, barrel, muzzle and flash; a laser turret on top for the
// kinds that have one.
EnemyTemplates MakeEnemyTemplates(const EnemyParameters& enemies, CityLooks& looks);

}  // namespace Marnivo
