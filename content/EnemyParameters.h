#pragma once

#include <cstdint>
#include <vector>

#include "game/enemies/EnemyType.h"
#include "game/enemies/SpawnMode.h"

namespace Marnivo {

// One kind of enemy as the content describes it: its box, how much it takes, and its guns.
struct EnemyKind {
    EnemyType type = EnemyType::apc;
    float width = 1, height = 0.7f, length = 1.4f;
    float hitPoints = 3;
    int32_t scoreValue = 50;
    float bulletDamageNormal = 1, bulletDamageHM1 = 1, bulletDamageHM2 = 1;
    float bulletScatter = 0;  // degrees
    int32_t shotsPerMinute = 60;
    int32_t shotsInClip = 5;
    int32_t reloadTime = 2;  // seconds
    float bulletSpeed = 4;
    bool hitBuildings = false;
    float gunRange = 6;  // radius of the guns' engagement volume
    int32_t guns = 1;
    bool laserTurret = false;
};

// Where a level's enemies appear: `along` the city from its near end (0) to its far end (1), and
// `across` the avenue from its left edge (-1) to its right edge (1).
struct SpawnPointParameters {
    EnemyType enemyType = EnemyType::apc;
    SpawnMode spawnMode = SpawnMode::none;
    bool spawnOnStart = false;
    bool activeDay = true;
    bool activeNight = true;
    bool activeNormal = true;
    bool activeHM1 = true;
    float along = 0.5f;
    float across = 0;
};

struct EnemyParameters {
    std::vector<EnemyKind> kinds;  // one per enemy type but none
    float laserShotCooldown = 0.2f;
    std::vector<SpawnPointParameters> spawnPoints;  // every level's

    const EnemyKind* Find(EnemyType type) const {
        for (const EnemyKind& kind : kinds) {
            if (kind.type == type) return &kind;
        }
        return nullptr;
    }
};

}  // namespace Marnivo
