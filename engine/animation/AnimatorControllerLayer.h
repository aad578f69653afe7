#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/AnimatorState.h"

namespace engine {

// One state machine of a controller; layers play side by side, each in one state at a time.
struct AnimatorControllerLayer {
    std::string name = "Base Layer";
    std::vector<AnimatorState> states;
    std::string defaultState;  // entered when the machine starts; empty: the first state
    // Tried before the current state's own transitions, whichever state the layer is in.
    std::vector<AnimatorStateTransition> anyStateTransitions{};

    // Index of the state named `state`, or -1.
    int32_t IndexOf(const std::string& state) const;
    // Index of the state entered at start, or -1 when there is none.
    int32_t DefaultStateIndex() const;
};

}  // namespace engine
