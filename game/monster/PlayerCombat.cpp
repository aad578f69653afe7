/*
 * Ties the animator's states to the monster's combat. Entering an attack state looks up its number
 * and delay in a table and passes both to PlayerColliderScript, which finishes the attack later;
 * leaving the fire-breath state undoes what PlayerUserControl set up when the breath began.
 */
#include "game/monster/PlayerCombat.h"

#include "engine/animation/Animator.h"
#include "game/monster/PlayerCharacterControl.h"
#include "game/monster/PlayerColliderScript.h"

namespace Marnivo {

namespace {
struct AttackTiming {
    const char* state;
    int attack;
    float delay;  // from entering the state to the hit
};
constexpr AttackTiming kAttacks[] = {
    {"Attack3", 3, 0.46f}, {"Attack4", 4, 0.46f}, {"Attack1", 1, 0.26f}, {"Attack2", 2, 0.26f}};
}  // namespace

void PlayerCombat::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int) {
    for (const AttackTiming& timing : kAttacks) {
        if (!state.IsName(timing.state)) continue;
        if (auto* monster = animator.GetComponent<PlayerColliderScript>())
            monster->DelayAttackFinish(timing.attack, timing.delay);
        return;
    }
}

void PlayerCombat::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int) {
    if (!state.IsName("FireBreath")) return;
    auto* character = animator.GetComponent<PlayerCharacterControl>();
    auto* monster = animator.GetComponent<PlayerColliderScript>();
    // Both components are needed before anything changes, so the monster does not start walking
    // again with its fire still burning.
    if (!character || !monster) return;
    animator.SetFloat("FireBreathTime", 0);
    character->ResumeForwardMovement();
    monster->FireBreathStop();
}

}  // namespace Marnivo
