/*
 * Passes what the fire volume touches on to its target: buildings go through the monster's rage
 * hit, which also keeps the score, and utilities are hit directly.
 */
#include "game/monster/FireBreath.h"

#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "game/city/BuildingController.h"
#include "game/city/UtilityController.h"
#include "game/core/UpgradesManager.h"
#include "game/monster/PlayerColliderScript.h"

namespace Marnivo {

namespace {
constexpr float kTiltOffset = -81;  // added to the upgrade angle
}

void FireBreath::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* object = other.gameObject();
    if (object->CompareTag("Building")) {
        auto* building = object->GetComponent<BuildingController>();
        if (!building) {
            engine::Debug::Log("No BuildingController component on building " + object->name());
            return;
        }
        if (playerColliderScript) playerColliderScript->HandleRageCollision(building);
    } else if (object->CompareTag("Utility")) {
        if (auto* utility = object->GetComponent<UtilityController>())
            utility->HandleUpdate(engine::Vectors::zero);
    }
}

void FireBreath::RefreshFirebreathForce() {
    // Without an UpgradesManager the angle is 81, which cancels the offset and leaves the volume
    // as it was placed.
    const float angle =
        UpgradesManager::instance ? UpgradesManager::instance->FirebreathAngle() : -kTiltOffset;
    engine::Vector3 euler = transform()->localEulerAngles();
    // An upgrade angle of 90 tilts the volume by 9 degrees. The tilt is added to the present
    // angle, so a second call would tilt it further; PlayerColliderScript::Start makes the call.
    euler.x += angle + kTiltOffset;
    transform()->SetLocalEulerAngles(euler);
}

}  // namespace Marnivo
