#pragma once

#include "engine/animation/StateMachineBehaviour.h"

namespace Marnivo {

// On the monster's attack states: each entry into one lands its hit a fixed time later. On the
// fire-breath state: leaving it ends the burning and lets the monster walk again.
class PlayerCombat : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};

}  // namespace Marnivo
