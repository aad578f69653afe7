#pragma once

#include <cstdint>
#include <string>

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

const char* ToString(AnimatorControllerParameterType type);

// A named value of a state machine that transitions test. A trigger is a bool that a transition
// using it resets.
struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    // The value an Animator starts with when it has not been set before (only the one of the type).
    float defaultFloat = 0;
    int32_t defaultInt = 0;
    bool defaultBool = false;
};

}  // namespace engine
