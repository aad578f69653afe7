/*
 * Aims a turret at a live building near its carrier and shoots laser bolts at it. Each Update
 * either serves the current target or searches for one, so a building found in one frame is first
 * shot at in the next. The cooldown runs on its own, with or without a target.
 */
#include "game/enemies/TurboLaser.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/city/BuildingController.h"
#include "game/enemies/LaserShotMover.h"

namespace Marnivo {

void TurboLaser::Start() {
    lastShotTime = engine::Time::time();
}

void TurboLaser::Update() {
    // The flag starts out true, so the first shot does not wait. After that a cooldown of 0.2 s
    // allows at most five shots a second.
    if (!isShotReady && engine::Time::time() > lastShotTime + shotCooldown) isShotReady = true;
    if (engine::GameObject* aimed = target_.get()) {
        const auto* building = aimed->GetComponent<BuildingController>();
        if (building && building->IsAlive()) {
            // The turn has to come before Fire, which gives the bolt the turret's current
            // rotation.
            transform()->LookAt(aimed->transform()->position());
            Fire();
        } else {
            // The search for another building starts in the next frame, as this one ends at the
            // return below.
            target_ = nullptr;
        }
        return;
    }
    if (BuildingController* found = FindTarget()) target_ = found->gameObject();
}

// The first live building around the carrier, in the query's order. The carrier itself never counts:
// a turret on an enemy (a destructible of its own) must not shoot what carries it.
BuildingController* TurboLaser::FindTarget() {
    engine::GameObject* base = carrier();
    engine::Physics::OverlapSphere(base->transform()->position(), kSearchRadius, nearby_);
    for (engine::Collider* volume : nearby_) {
        engine::GameObject* object = volume->gameObject();
        if (object == base || !object->CompareTag("Building")) continue;
        auto* building = object->GetComponent<BuildingController>();
        if (building && building->IsAlive()) return building;
    }
    return nullptr;
}

void TurboLaser::Fire() {
    if (!isShotReady) return;
    if (engine::GameObject* bolt =
            engine::Instantiate(shot, transform()->position(), transform()->rotation())) {
        // Tells the bolt which object to pass through without damage.
        if (auto* mover = bolt->GetComponent<LaserShotMover>()) mover->firedFrom = carrier();
    }
    lastShotTime = engine::Time::time();
    isShotReady = false;
}

// A turret without a parent counts as its own carrier.
engine::GameObject* TurboLaser::carrier() const {
    engine::GameObject* parent = gameObject()->parent();
    return parent ? parent : gameObject();
}

}  // namespace Marnivo
