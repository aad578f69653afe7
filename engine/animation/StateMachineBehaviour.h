#pragma once

#include <functional>
#include <memory>

#include "engine/animation/AnimatorStateInfo.h"

namespace engine {

class Animator;

// A reaction attached to a state of a controller. Every Animator makes its own instances from the
// state's factories when its controller is set, so a behaviour may keep per-object data; the
// animated object is `animator.gameObject()`.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    // On every change of state (a transition, Play, also into the state playing already): the old
    // state's exit comes before the new one's enter. A machine's first state is entered at the
    // Animator's first advance, once the object is whole.
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) {}
};

using StateMachineBehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

}  // namespace engine
