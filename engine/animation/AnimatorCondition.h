#pragma once

#include <string>

#include "engine/animation/AnimatorControllerParameter.h"

namespace engine {

// If / IfNot test a bool (If also a trigger); the others compare an int or float with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

const char* ToString(AnimatorConditionMode mode);

// Whether `mode` can test a parameter of `type`; a condition that cannot never holds.
bool ConditionFitsType(AnimatorConditionMode mode, AnimatorControllerParameterType type);

// One test of a transition: all of a transition's conditions must hold for it to fire.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

}  // namespace engine
