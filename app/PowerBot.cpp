#include "app/PowerBot.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/city/BuildingController.h"
#include "game/core/GameManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/monster/PlayerColliderScript.h"
#include "game/monster/PlayerUserControl.h"

namespace vorgan {

namespace {
constexpr float kAmongBuildingsRadius = 6.0f;
constexpr int kWorthRage = 3;  // standing buildings around
constexpr float kFlameReach = 2.0f;  // the flame's middle, ahead of the monster
constexpr float kFlameRadius = 1.5f;
constexpr int kWorthFlame = 2;  // standing buildings in the flame
}  // namespace

void PowerBot::Start() {
    monster = GetComponent<Marnivo::PlayerColliderScript>();
    control = GetComponent<Marnivo::PlayerUserControl>();
}

int PowerBot::StandingBuildingsNear(const engine::Vector3& centre, float radius) const {
    int standing = 0;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, radius)) {
        auto* building = collider->gameObject()->GetComponent<Marnivo::BuildingController>();
        standing += building && building->IsAlive();
    }
    return standing;
}

void PowerBot::Update() {
    Marnivo::PlayerColliderScript* state = monster.get();
    Marnivo::PersistentDataManager* record = Marnivo::PersistentDataManager::Instance();
    if (!state || !control || !record) return;
    if (Marnivo::GameManager::gm && Marnivo::GameManager::gm->pauseMode) return;
    if (state->RageTime() > 0 || state->FirebreathTime() > 0) return;
    const engine::Vector3 position = transform()->position();
    // Rage pays best in the middle of an attack, among more buildings to run into.
    if (record->rageCount > 0 && state->isAttacking() && StandingBuildingsNear(position, kAmongBuildingsRadius) >= kWorthRage) {
        control->OnRageButtonClick();
        return;
    }
    const engine::Vector3 flame = position + transform()->forward() * kFlameReach + engine::Vectors::up;
    if (record->firebreathCount > 0 && StandingBuildingsNear(flame, kFlameRadius) >= kWorthFlame) control->OnFireBreathButtonClick();
}

}  // namespace vorgan
