#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Marnivo {

// An enemy's gun statistics, read by its guns; the bullet damage in force follows the level's mode.
class Enemy final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> enemyBase;  // the guns fire only while it is active
    float bulletDamageNormal = 1;
    float bulletDamageHM1 = 1;
    float bulletDamageHM2 = 1;
    float bulletScatter = 0;  // degrees of pitch either way
    int32_t shotsPerMinute = 60;
    int32_t shotsInClip = 5;
    int32_t reloadTime = 2;  // seconds
    float bulletDamage = 1;

    void Awake() override;
    // Picks bulletDamage for the current mode.
    void EnemyInit();
};

}  // namespace Marnivo
