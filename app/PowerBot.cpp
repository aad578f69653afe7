/*
 * Each frame the bot counts what still stands around the monster and ahead of it, and presses the
 * rage or fire breath button when a charge is held and enough would be hit. The physics query
 * fills touched_, which CountStanding then reduces to distinct standing objects, so a query has to
 * come right before each count.
 */
#include "app/PowerBot.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/city/BuildingController.h"
#include "game/city/UtilityController.h"
#include "game/core/GameManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/monster/PlayerColliderScript.h"
#include "game/monster/PlayerUserControl.h"

namespace vorgan {

namespace {
constexpr float kBlockRadius = 4.5f;  // around the monster: the block it stands in
constexpr int kWorthRage = 5;         // standing buildings and utilities in the block
// The flame: a box about 1.6 m wide reaching from 0.6 m to 3.6 m ahead of the monster, at chest height.
constexpr float kFlameSteps[] = {1.2f, 2.1f, 3.0f};
constexpr float kFlameStepRadius = 0.9f;
constexpr float kFlameHeight = 1.2f;
constexpr int kWorthFlame = 2;  // standing buildings in the flame

// A building counts while it is alive. A utility counts while its collider is enabled, and one
// without a collider does not count.
bool Standing(engine::GameObject& object, bool withUtilities) {
    if (auto* building = object.GetComponent<Marnivo::BuildingController>()) return building->IsAlive();
    if (!withUtilities || !object.GetComponent<Marnivo::UtilityController>()) return false;
    auto* volume = object.GetComponent<engine::Collider>();
    return volume && volume->enabled();
}

}  // namespace

void PowerBot::Start() {
    monster = GetComponent<Marnivo::PlayerColliderScript>();
    control = GetComponent<Marnivo::PlayerUserControl>();
}

// An object may be touched through more than one collider, so found_ keeps it to a single count.
int PowerBot::CountStanding(bool withUtilities) {
    found_.clear();
    for (engine::Collider* collider : touched_) {
        engine::GameObject* object = collider->gameObject();
        if (Standing(*object, withUtilities) &&
            std::find(found_.begin(), found_.end(), object) == found_.end())
            found_.push_back(object);
    }
    return static_cast<int>(found_.size());
}

int PowerBot::StandingNear(const engine::Vector3& centre, float radius) {
    engine::Physics::OverlapSphere(centre, radius, touched_);
    return CountStanding(true);
}

// Neighbouring spheres are 0.9 m apart, as much as their radius, so they overlap and leave no gap
// along the flame.
int PowerBot::StandingInFlame() {
    const engine::Vector3 mouth = transform()->position() + engine::Vectors::up * kFlameHeight;
    const engine::Vector3 ahead = transform()->forward();
    std::array<engine::Vector3, std::size(kFlameSteps)> centres;
    for (size_t i = 0; i < centres.size(); ++i) centres[i] = mouth + ahead * kFlameSteps[i];
    engine::Physics::OverlapSpheres(centres, kFlameStepRadius, touched_);
    return CountStanding(false);
}

void PowerBot::Update() {
    Marnivo::PlayerColliderScript* state = monster.get();
    Marnivo::PersistentDataManager* record = Marnivo::PersistentDataManager::Instance();
    if (!state || !control || !record) return;
    if (Marnivo::GameManager::gm && Marnivo::GameManager::gm->pauseMode) return;
    // No charge is spent while either power is still running.
    if (state->RageTime() > 0 || state->FirebreathTime() > 0) return;
    // The charge is checked first, so no query runs without one. With four objects standing
    // nearby, rage is held back and fire breath gets its turn.
    if (record->rageCount > 0 && StandingNear(transform()->position(), kBlockRadius) >= kWorthRage) {
        control->OnRageButtonClick();
        return;
    }
    if (record->firebreathCount > 0 && StandingInFlame() >= kWorthFlame) control->OnFireBreathButtonClick();
}

}  // namespace vorgan
