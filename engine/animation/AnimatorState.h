#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/AnimatorStateTransition.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace engine {

// One state of an animation state machine: what plays while the machine is in it. It loops until a
// transition leaves it.
struct AnimatorState {
    std::string name;
    float length = 1;  // seconds of game time for one pass, normalized time 0 to 1
    std::vector<AnimatorStateTransition> transitions{};  // tried in order, after the layer's any-state ones
    std::vector<AnimationEvent> events{};                // each fires once per pass
    std::vector<StateMachineBehaviourFactory> behaviours{};
};

}  // namespace engine
