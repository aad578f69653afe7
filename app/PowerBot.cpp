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
constexpr float kAmongBuildingsRadius = 4.0f;
constexpr int kWorthIt = 2;  // standing buildings in reach
}  // namespace

void PowerBot::Start() {
    monster = GetComponent<Marnivo::PlayerColliderScript>();
    control = GetComponent<Marnivo::PlayerUserControl>();
}

int PowerBot::StandingBuildingsNear() const {
    int standing = 0;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(transform()->position(), kAmongBuildingsRadius)) {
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
    if (StandingBuildingsNear() < kWorthIt) return;
    if (record->rageCount > 0) {
        control->OnRageButtonClick();
        ++rageUsed_;
    } else if (record->firebreathCount > 0) {
        control->OnFireBreathButtonClick();
        ++firebreathUsed_;
    }
}

}  // namespace vorgan
