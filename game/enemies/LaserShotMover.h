#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace Marnivo {

// A laser bolt: it flies straight for two seconds and burns half a hit point off every building it
// passes through, except the carrier of the turret that fired it.
class LaserShotMover : public engine::Behaviour {
public:
    static constexpr float kSpeed = 10;
    static constexpr float kLifeSeconds = 2;
    static constexpr float kDamage = 0.5f;

    engine::Prefab explosion;
    engine::Ref<engine::GameObject> firedFrom;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Marnivo
