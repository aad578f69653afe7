/*
 * Runs the monster's fight: its health, score and charges, and the damage it deals on contact.
 * Touching a building puts it into m_collidedWith and starts an attack, but the hit lands later,
 * when OnAttackFinish walks that list. While rageTime_ runs, a touched building goes straight to
 * HandleRageCollision and is not listed. Rage and fire breath spend charges from the
 * PersistentDataManager record, and Update counts down both timers and passes the attack state to
 * the animator. The HUD methods skip whatever part of the display is absent.
 */
#include "game/monster/PlayerColliderScript.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationEvent.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/ui/Image.h"
#include "game/city/BuildingController.h"
#include "game/city/UtilityController.h"
#include "game/core/MonsterSelector.h"
#include "game/core/PersistentDataManager.h"
#include "game/core/UpgradesManager.h"
#include "game/monster/FireBreath.h"
#include "game/services/AdManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/hud/UIIngameController.h"
#include "game/ui/windows/UIIngameRevive.h"
#include "game/ui/windows/UIIngameShop.h"
#include "game/ui/windows/UIIngameWin.h"

namespace Marnivo {

namespace {
constexpr float kAttackHit = 1.0f;
constexpr float kRageHit = 10.0f;
constexpr float kFirebreathSeconds = 4.5f;
constexpr float kRageFromNothing = 1.0f;

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}
}  // namespace

// Looks the player up only while the caller's reference is empty and stores the result there, so
// later calls are cheap. With no player it returns null and the next call tries again.
PlayerColliderScript* ActiveMonster(engine::Ref<PlayerColliderScript>& known) {
    if (!known) {
        engine::GameObject* player = MonsterSelector::Player();
        known = player ? player->GetComponent<PlayerColliderScript>() : nullptr;
    }
    return known.get();
}

// 3 charges show "3"; none, or a negative count, shows "+".
std::string ChargeLabel(int32_t charges) {
    return charges > 0 ? std::to_string(charges) : "+";
}

void PlayerColliderScript::Start() {
    soundManager = SoundManager::Instance();
    if (UIIngameController* hud = uiController.get()) {
        rageButton = hud->rageButton;
        firebreathButton = hud->fireBreathButton;
        coinsText = hud->coinsText;
        scoreText = hud->scoreText;
    } else {
        engine::Debug::LogWarning("UIIngameController is not set in Player");
    }
    m_Animator = GetComponent<engine::Animator>();
    m_IsAttacking = false;
    m_collidedWith.clear();
    m_collidedWith.reserve(10);
    if (spawnPoint) {
        engine::Vector3 place = spawnPoint->transform()->position();
        place.x += static_cast<float>(engine::Random::Range(-5, 5));  // -5 to 4
        transform()->SetPosition(place);
    }
    // The class name needs its namespace here, because inside this class plain FireBreath means
    // the method.
    if (Marnivo::FireBreath* volume = fireBreath.get()) {
        volume->gameObject()->SetActive(false);
        volume->RefreshFirebreathForce();
    }
    UpgradesManager* upgrades = UpgradesManager::instance.get();
    PersistentDataManager* record = PersistentDataManager::Instance();
    // Without an UpgradesManager the maximum and the start health are both 0. With one but without
    // a saved record, the monster starts at the maximum.
    hpMax = upgrades ? upgrades->HpAmount() : 0;
    // The start-health table follows the same level as the maximum.
    hpAmount = upgrades && record ? upgrades->hpStartUpgrade.ValueAt(record->vorganStats.hpLevel) : hpMax;
    UpdateHP();
    StartCoroutine(LateStart(0.1f));
}

engine::Coroutine PlayerColliderScript::LateStart(float waitTime) {
    engine::WaitForSeconds wait(waitTime);
    co_await wait;
    UpdateCoins();
    UpdateRageButton();
    UpdateFirebreathButton();
}

void PlayerColliderScript::OnEnable() {
    // The callback captures this, so the handle is kept for OnDisable to remove exactly this
    // subscription; otherwise a finished video would still call into a disabled object.
    videoFinished = AdManager::onRewardedVideoFinishedCallback.Add([this] { OnRewardedVideoFinished(); });
}

void PlayerColliderScript::OnDisable() {
    AdManager::onRewardedVideoFinishedCallback.Remove(videoFinished);
}

void PlayerColliderScript::OnRewardedVideoFinished() {
    engine::Debug::Log("updateUIOnceFlag = true");
    // Only leaves a note; the next Update refreshes the coins and both charge labels and clears
    // it.
    updateUIOnceFlag = true;
}

void PlayerColliderScript::Update() {
    const float frame = engine::Time::deltaTime();
    if (rageTime_ > 0) {
        rageTime_ = std::max(rageTime_ - frame, 0.0f);
        // Rage that comes on during an attack finishes it with one rage hit on everything in contact.
        if (m_IsAttacking) {
            m_IsAttacking = false;
            // The list is copied and emptied before the hits, so nothing a crash sets off can
            // change the vector during the walk. References that have become null are skipped by
            // HandleRageCollision.
            const auto buildings = m_collidedWith;
            m_collidedWith.clear();
            for (const auto& building : buildings) HandleRageCollision(building.get());
        }
    }
    if (firebreathTime_ > 0) firebreathTime_ = std::max(firebreathTime_ - frame, 0.0f);
    if (engine::Animator* animator = m_Animator.get()) {
        animator->SetBool("IsAttacking", m_IsAttacking);
        animator->SetFloat("RageTime", rageTime_);
    }
    if (updateUIOnceFlag) {
        updateUIOnceFlag = false;
        UpdateCoins();
        UpdateRageButton();
        UpdateFirebreathButton();
    }
}

void PlayerColliderScript::SetHealth(float healthValue, bool updateUI) {
    // With a maximum of 100, 120 becomes 100 and -5 becomes 0. Reaching 0 this way opens no
    // window; only DoDamage does that.
    hpAmount = std::max(std::min(healthValue, hpMax), 0.0f);
    if (updateUI) UpdateHP();
}

void PlayerColliderScript::AddHealth(float healthValue, bool updateUI) {
    SetHealth(hpAmount + healthValue, updateUI);
}

// While health stays above 0 this only updates the bar. The first time it runs out, the revive
// window opens if a revive is in stock or a rewarded video is loaded; otherwise, and at later
// times, the closing window is started.
void PlayerColliderScript::DoDamage(float damageValue) {
    hpAmount -= damageValue;
    if (hpAmount > 0) {
        UpdateHP();
        return;
    }
    hpAmount = 0;
    UIIngameController* hud = uiController.get();
    if (!reviveShown) {
        // Set before the check, so the one offer is used up even when no revive can be made.
        reviveShown = true;
        PersistentDataManager* record = PersistentDataManager::Instance();
        AdManager* ads = AdManager::Instance();
        const bool canRevive = (record && record->reviveCount > 0) || (ads && ads->IsRewardedVideoLoaded());
        if (canRevive && hud && hud->uiRevive) {
            hud->uiRevive->Show();
            UpdateHP();
            return;
        }
    }
    UpdateHP();
    if (hud && hud->uiIngameWin) hud->uiIngameWin->OnInit();
}

void PlayerColliderScript::UpdateHP() {
    UIIngameController* hud = uiController.get();
    if (!hud || !hud->hpBar || !hud->hpText) return;
    // A maximum of 0 shows an empty bar rather than dividing by it.
    hud->hpBar->SetFillAmount(hpMax > 0 ? hpAmount / hpMax : 0.0f);
    // The colour follows the value the bar holds: red below 0.15, yellow below 0.5, white from
    // there on.
    const float fill = hud->hpBar->fillAmount();
    hud->hpText->color = fill < 0.15f  ? engine::Color{1, 0, 0, 1}
                         : fill < 0.5f ? engine::Color{1, 0.922f, 0.016f, 1}
                                       : engine::Color{1, 1, 1, 1};
    // Rounded up, so a monster with 0.3 health left shows 1 and not 0.
    hud->hpText->text = fmt::format("{}/{}", static_cast<int64_t>(std::ceil(hpAmount)), hpMax);
}

void PlayerColliderScript::UpdateCoins() {
    PersistentDataManager* record = PersistentDataManager::Instance();
    if (coinsText && record) coinsText->text = std::to_string(record->coinCount);
}

void PlayerColliderScript::UpdateScore() {
    if (scoreText) scoreText->text = "Score: " + std::to_string(m_Score);
}

namespace {
// The "Count" label under the button's first child.
engine::Text* CountLabel(engine::Button* button) {
    // The test for children must come before front(), which is undefined on an empty vector. Any
    // missing link gives null, and the callers then leave the label alone.
    if (!button || button->gameObject()->children().empty()) return nullptr;
    engine::GameObject* count = button->gameObject()->children().front()->FindChild("Count");
    return count ? count->GetComponent<engine::Text>() : nullptr;
}
}  // namespace

void PlayerColliderScript::UpdateRageButton() {
    PersistentDataManager* record = PersistentDataManager::Instance();
    if (engine::Text* label = CountLabel(rageButton.get()); label && record)
        label->text = ChargeLabel(record->rageCount);
}

void PlayerColliderScript::UpdateFirebreathButton() {
    PersistentDataManager* record = PersistentDataManager::Instance();
    if (engine::Text* label = CountLabel(firebreathButton.get()); label && record) {
        label->text = ChargeLabel(record->firebreathCount);
    }
}

void PlayerColliderScript::PlayFootstepSound(int foot) {
    // Foot 0 has its own sound; every other number plays the second one.
    if (soundManager) soundManager->Play(foot == 0 ? "Monster_Footstep0" : "Monster_Footstep1");
}

void PlayerColliderScript::OnAnimationEvent(const engine::AnimationEvent& event) {
    // Events are matched by function name, and other names are ignored here.
    if (event.functionName == "PlayFootstepSound") PlayFootstepSound(event.intParameter);
}

void PlayerColliderScript::AddScore(int32_t points) {
    m_Score += points;
    UpdateScore();
}

// Outside rage, contact deals no damage by itself: it lists the building, raises the attack flag
// and picks an animation.
void PlayerColliderScript::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->CompareTag("Building")) {
        auto* building = other->GetComponent<BuildingController>();
        if (!building) {
            engine::Debug::Log("No BuildingController component on building " + other->name());
            return;
        }
        if (rageTime_ > 0) {
            HandleRageCollision(building);
            return;
        }
        // Repeated contact with a listed building must not add it twice, or OnAttackFinish would
        // hit it and score it more than once per attack.
        const bool listed = std::any_of(m_collidedWith.begin(), m_collidedWith.end(),
                                        [&](const auto& b) { return b.get() == building; });
        if (listed) return;
        m_collidedWith.push_back(building);
        m_IsAttacking = true;
        // A new building picks the attack type anew, even when an attack on another one is already
        // running.
        ApplyRandomAttackType(building);
    } else if (other->CompareTag("Utility")) {
        // Contact only adds the points; the utility itself is not hit from here.
        if (auto* utility = other->GetComponent<UtilityController>()) AddScore(utility->scoreValue);
    }
}

void PlayerColliderScript::OnCollisionExit(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other || !other->CompareTag("Building")) return;
    if (auto* building = other->GetComponent<BuildingController>()) {
        // Empty references go out together with the building that was left; if they stayed, the
        // list would not become empty and the attack flag would remain set.
        m_collidedWith.erase(std::remove_if(m_collidedWith.begin(), m_collidedWith.end(),
                                            [&](const auto& b) { return b.get() == building || !b; }),
                             m_collidedWith.end());
    }
    if (m_collidedWith.empty()) m_IsAttacking = false;
}

// Spends one charge to start or lengthen rage. With no charge left it opens the shop on its first
// tab and changes nothing else.
void PlayerColliderScript::GoRage() {
    PersistentDataManager* record = PersistentDataManager::Instance();
    if (!record) return;
    if (record->rageCount < 1) {
        UIIngameController* hud = uiController.get();
        if (hud && hud->uiShop) {
            hud->uiShop->Show();
            if (hud->uiShop->tabSelector) hud->uiShop->tabSelector->ChangeTab(0);
        }
        return;
    }
    if (soundManager) soundManager->Play("Monster_Rage");
    const float seconds = UpgradesManager::instance ? UpgradesManager::instance->RageTimerValue() : 0.0f;
    // With an upgrade value of 5, rage from nothing lasts 6 s, while a second charge used with 4 s
    // left brings it to 9 s. The added second is given only at the start.
    rageTime_ = rageTime_ > 0 ? rageTime_ + seconds : seconds + kRageFromNothing;
    record->rageCount -= 1;  // written at the level end
    UpdateRageButton();
}

// Starts a burn by switching on the damage volume and locking both charge buttons. Update only
// counts the time down; the volume and the locks last until FireBreathStop is called.
void PlayerColliderScript::FireBreath() {
    PersistentDataManager* record = PersistentDataManager::Instance();
    if (record) record->firebreathCount -= 1;
    UpdateFirebreathButton();
    // Set anew rather than added to, so a burn never has more than 4.5 s left.
    firebreathTime_ = kFirebreathSeconds;
    if (fireBreath) fireBreath->gameObject()->SetActive(true);
    if (soundManager) soundManager->Play("Monster_Rage");
    SetInteractable(firebreathButton, false);
    SetInteractable(rageButton, false);
}

// Ends the damage and frees the buttons, but leaves firebreathTime_ to run out in Update, so the
// glow may go on a little longer.
void PlayerColliderScript::FireBreathStop() {
    if (fireBreath) fireBreath->gameObject()->SetActive(false);
    SetInteractable(firebreathButton, true);
    SetInteractable(rageButton, true);
}

void PlayerColliderScript::ApplyRandomAttackType(BuildingController* controller) {
    // The upper bound is excluded: low buildings, or no building, get type 3 or 4, the others 1 or
    // 2.
    const int attack = !controller || controller->IsLowBuilding() ? engine::Random::Range(3, 5)
                                                                  : engine::Random::Range(1, 3);
    if (m_Animator) m_Animator->SetInteger("AttackType", attack);
}

void PlayerColliderScript::DelayAttackFinish(int attack, float delay) {
    StartCoroutine(WaitAndFinishAttack(attack, delay));
}

engine::Coroutine PlayerColliderScript::WaitAndFinishAttack(int attack, float delay) {
    engine::WaitForSeconds wait(delay);
    co_await wait;
    // The hit goes to the buildings in contact when the wait is over, not to those listed when it
    // began.
    OnAttackFinish(attack);
}

// Lands one ordinary hit on every listed building, whichever attack was played. If one falls and
// another stands, the first gives its points and leaves the list, and the attack goes on against
// the second with a new type. With none standing, the attack ends.
void PlayerColliderScript::OnAttackFinish(int) {
    BuildingController* nextTarget = nullptr;
    const auto inContact = m_collidedWith;  // a crash's reactions must not disturb the walk
    for (const auto& ref : inContact) {
        BuildingController* building = ref.get();
        if (!building) continue;
        if (building->IsAlive()) building->HandleUpdate(kAttackHit, transform()->forward());
        // A building that was already down before this hit scores here too, as long as it is still
        // listed.
        if (!building->IsAlive()) {
            AddScore(building->scoreValue);
        } else {
            nextTarget = building;  // the last standing one in list order
        }
    }
    // Fallen buildings must leave the list now, or the next attack would add their points again.
    m_collidedWith.erase(std::remove_if(m_collidedWith.begin(), m_collidedWith.end(),
                                        [](const auto& b) { return !b || !b->IsAlive(); }),
                         m_collidedWith.end());
    if (nextTarget) {
        ApplyRandomAttackType(nextTarget);
    } else {
        m_IsAttacking = false;
    }
}

void PlayerColliderScript::HandleRageCollision(BuildingController* buildingController) {
    // Buildings already down are skipped, so they give no more points. The rage contact, the
    // attack cut short in Update and the fire volume all rely on this check.
    if (!buildingController || !buildingController->IsAlive()) return;
    // The zero vector stands in place of the monster's heading, which an ordinary attack passes
    // along.
    buildingController->HandleUpdate(kRageHit, engine::Vectors::zero);
    AddScore(buildingController->scoreValue);
}

}  // namespace Marnivo
