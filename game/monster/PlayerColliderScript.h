#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Marnivo {

class BuildingController;
class FireBreath;
class SoundManager;
class UIIngameController;

// The monster's state in a level: health, score, the seconds left of its powers, the displays it
// keeps up to date, and its contacts with the city (the attacks on buildings).
class PlayerColliderScript : public engine::Behaviour {
public:
    engine::Ref<UIIngameController> uiController;
    engine::Ref<engine::GameObject> spawnPoint;
    engine::Ref<Marnivo::FireBreath> fireBreath;  // the damage volume, a child of the monster
    engine::Ref<engine::GameObject> targetDummy;  // where enemy weapons aim

    float RageTime() const { return rageTime_; }
    float FirebreathTime() const { return firebreathTime_; }
    float hp() const { return hpAmount; }
    float maxHp() const { return hpMax; }
    int32_t score() const { return m_Score; }
    bool isAttacking() const { return m_IsAttacking; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnAnimationEvent(const engine::AnimationEvent& event) override;

    void DoDamage(float damageValue);
    void AddHealth(float healthValue, bool updateUI = true);
    void SetHealth(float healthValue, bool updateUI = true);
    void UpdateHP();
    void UpdateCoins();
    void UpdateScore();
    void UpdateRageButton();
    void UpdateFirebreathButton();
    void PlayFootstepSound(int foot);

    // Rage: one charge buys the rage upgrade's seconds (one more when it starts from nothing); without
    // a charge the in-level shop opens on its rage tab.
    void GoRage();
    void FireBreath();
    void FireBreathStop();

    void ApplyRandomAttackType(BuildingController* controller);
    void DelayAttackFinish(int attack, float delay);
    void OnAttackFinish(int attack);
    // A rage or fire hit on a standing building, scored on every hit; a fallen one gives nothing.
    void HandleRageCollision(BuildingController* buildingController);

private:
    engine::Coroutine LateStart(float waitTime);
    engine::Coroutine WaitAndFinishAttack(int attack, float delay);
    void OnRewardedVideoFinished();
    void AddScore(int32_t points);

    float rageTime_ = 0;
    float firebreathTime_ = 0;
    engine::Ref<engine::Button> rageButton;
    engine::Ref<engine::Button> firebreathButton;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<SoundManager> soundManager;
    engine::Ref<engine::Animator> m_Animator;
    bool m_IsAttacking = false;
    std::vector<engine::Ref<BuildingController>> m_collidedWith;
    int32_t m_Score = 0;
    float hpAmount = 0;
    float hpMax = 0;
    bool reviveShown = false;
    bool updateUIOnceFlag = false;
    engine::Subscription videoFinished;
};

// The active monster's state, looked up through the monster selector while `known` is empty and kept
// there; null while there is no active monster.
PlayerColliderScript* ActiveMonster(engine::Ref<PlayerColliderScript>& known);

// The label of a power button's charges: "+" (buy or watch for one) when there are none.
std::string ChargeLabel(int32_t charges);

}  // namespace Marnivo
