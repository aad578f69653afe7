/*
 * Pulls a dropped bonus towards the monster and grants it once. Start looks up the monster and the
 * magnet's acceleration, and Update then moves the object a step each frame while the monster is
 * within the magnet's radius. Update and the trigger callback both wait for armed() and both end
 * in CollectBonus, which counts the pickup, calls the overridable Grant and destroys the object.
 */
#include "game/city/BonusCollector.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/city/BonusSpawner.h"
#include "game/core/LevelDataClass.h"
#include "game/core/LevelManager.h"
#include "game/core/MonsterSelector.h"
#include "game/core/PersistentDataManager.h"
#include "game/core/UpgradesManager.h"
#include "game/monster/PlayerColliderScript.h"
#include "game/services/SoundManager.h"
#include "game/ui/hud/UIIngameController.h"
#include "game/ui/hud/UIToastLabel.h"

namespace Marnivo {

namespace {
constexpr float kArmingSeconds = 0.5f;
constexpr float kCollectDistance = 0.5f;
}  // namespace

// The acceleration is read once here, so an upgrade made later does not change a bonus already
// lying about, while Update reads the radius afresh each frame.
void BonusCollector::Start() {
    Player = MonsterSelector::Player();
    m_PlayerColliderScript = Player ? Player->GetComponent<PlayerColliderScript>() : nullptr;
    startTime = engine::Time::time();
    speed = 0;
    acceleration = UpgradesManager::instance ? UpgradesManager::instance->MagnetAccelValue() : 0.0f;
}

bool BonusCollector::armed() const {
    return engine::Time::time() - startTime >= kArmingSeconds;
}

void BonusCollector::Update() {
    engine::GameObject* monster = Player.get();
    if (!armed() || !monster || collected) return;
    const engine::Vector3 position = transform()->position();
    const engine::Vector3 goal = monster->transform()->position();
    const float distance = glm::length(goal - position);
    const float radius = UpgradesManager::instance ? UpgradesManager::instance->MagnetRadius() : 0.0f;
    // Leaving the radius drops the speed built up so far, so a bonus caught again starts from
    // rest.
    if (distance > radius) {
        speed = 0;
        return;
    }
    // Returning here also keeps the division by distance below away from zero.
    if (distance < kCollectDistance) {
        CollectBonus();
        return;
    }
    speed += acceleration;  // per frame, not scaled by the frame time
    // Capped at the distance left, so a fast bonus does not overshoot: at speed 60 and a 0.1
    // second frame the step would be 6, but with 2 units to go it is 2.
    const float step = std::min(speed * engine::Time::deltaTime(), distance);
    transform()->SetPosition(position + (goal - position) / distance * step);
}

void BonusCollector::OnTriggerEnter(engine::Collider& other) {
    if (armed() && Player && other.gameObject() == Player.get()) CollectBonus();
}

void BonusCollector::CollectBonus() {
    if (collected) return;
    // Set before granting, so a contact and a magnet pickup that both get here give the bonus
    // once.
    collected = true;
    BonusSpawner::NoteCollected(bonusType);
    Grant();
    engine::Destroy(gameObject());
}

void BonusCollector::Grant() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play("CoinCollected");
    if (PersistentDataManager* record = PersistentDataManager::Instance()) AddToCount(record->coinCount, 1);
    LevelDataClass::radCollected += 1;
    if (LevelManager* levels = LevelManager::Instance()) levels->OnCrashed(LevelTaskType::Radiation);
    if (m_PlayerColliderScript) m_PlayerColliderScript->UpdateCoins();
}

// A missing link skips only what depends on it: the monster's button is updated even without a
// HUD, and the button blinks even without a toast window.
void BonusCollector::AnnounceCharge(bool rage) {
    PlayerColliderScript* monster = m_PlayerColliderScript.get();
    if (!monster) return;
    rage ? monster->UpdateRageButton() : monster->UpdateFirebreathButton();
    UIIngameController* hud = monster->uiController.get();
    if (!hud) return;
    using Toast = UIToastLabel::ToastToShow;
    if (hud->windowCollect) hud->windowCollect->ShowToast(rage ? Toast::Rage : Toast::Firebreath, 1);
    engine::Button* button = (rage ? hud->rageButton : hud->fireBreathButton).get();
    if (auto* blink = button ? button->GetComponent<engine::Animator>() : nullptr)
        blink->Play("RageAdd_Blink");
}

}  // namespace Marnivo
