#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A point in an animation state that calls a method of the animated object's behaviours (the
// footsteps of a walk): every behaviour on the Animator's object gets OnAnimationEvent.
struct AnimationEvent {
    float normalizedTime = 0;  // where in the state, 0 to 1
    std::string functionName;
    int32_t intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
};

}  // namespace engine
