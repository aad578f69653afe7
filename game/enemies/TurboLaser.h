#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace Marnivo {

class BuildingController;

// A laser turret on a carrier object (its parent). It picks a live building next to its carrier and
// fires laser bolts at it, at most one per cooldown, until the building crashes; then it looks again.
class TurboLaser : public engine::Behaviour {
public:
    static constexpr float kSearchRadius = 3;

    engine::Prefab shot;        // the laser bolt
    float shotCooldown = 0.2f;  // seconds

    void Start() override;
    void Update() override;

    engine::GameObject* target() const { return target_.get(); }

private:
    void Fire();
    engine::GameObject* carrier() const;
    BuildingController* FindTarget();

    engine::Ref<engine::GameObject> target_;
    std::vector<engine::Collider*> nearby_;  // kept: a turret without a target looks every frame
    float lastShotTime = 0;
    bool isShotReady = true;
};

}  // namespace Marnivo
