#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class Projectile;
}

namespace Marnivo {

// An enemy's bullet: it flies straight for its two-second life and hurts the monster it reaches.
// Buildings stop it only when it is told so, and it never hurts them.
class Bullet : public engine::Behaviour {
public:
    static constexpr float kLifeSeconds = 2;
    static constexpr float kAfterImpactSeconds = 1;  // it flies on this long after a hit

    engine::Prefab hitFX;
    float damage = 0;  // set by the gun at firing
    float speed = 4;
    bool hitBuildings = false;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Impact();

    engine::Ref<engine::Projectile> projectile;
};

}  // namespace Marnivo
