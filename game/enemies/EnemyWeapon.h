#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace Marnivo {

class Enemy;

// An enemy's gun. It engages the monster inside its trigger volume and fires bullets at the enemy's
// rate, a clip at a time with a reload between clips; its turret and barrel follow the monster through
// their own constraints.
class EnemyWeapon : public engine::Behaviour {
public:
    engine::Ref<Enemy> _enemy;
    engine::Ref<engine::GameObject> turret;  // optional; swivels through its aim constraint
    engine::Ref<engine::GameObject> barrel;  // optional; follows through its look-at constraint
    engine::Ref<engine::GameObject> muzzle;
    engine::Ref<engine::GameObject> muzzleFire;
    engine::Prefab bullet;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    bool engaged() const { return engaged_; }
    int32_t clipAmmo() const { return clipAmmo_; }
    float reloadTimer() const { return reloadTimer_; }

private:
    void Fire();

    bool engaged_ = false;
    float lastShotTime = 0;
    int32_t clipAmmo_ = 0;
    float reloadTimer_ = 0;
    engine::Ref<engine::GameObject> target;
};

}  // namespace Marnivo
