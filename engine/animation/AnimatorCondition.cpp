/*
 * Names the condition modes and pairs them with the parameter types they can test. Both switches
 * have no default branch, so a value outside the enum reaches the final return and gives an empty
 * string or false.
 */
#include "engine/animation/AnimatorCondition.h"

namespace engine {

const char* ToString(AnimatorConditionMode mode) {
    switch (mode) {
        case AnimatorConditionMode::If:
            return "If";
        case AnimatorConditionMode::IfNot:
            return "IfNot";
        case AnimatorConditionMode::Greater:
            return "Greater";
        case AnimatorConditionMode::Less:
            return "Less";
        case AnimatorConditionMode::Equals:
            return "Equals";
        case AnimatorConditionMode::NotEqual:
            return "NotEqual";
    }
    return "";
}

bool ConditionFitsType(AnimatorConditionMode mode, AnimatorControllerParameterType type) {
    using Type = AnimatorControllerParameterType;
    switch (mode) {
        case AnimatorConditionMode::If:
            // A trigger is kept as a bool, so If reads both the same way.
            return type == Type::Bool || type == Type::Trigger;
        case AnimatorConditionMode::IfNot:
            // "not triggered" would hold all the time and use the trigger up.
            return type == Type::Bool;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            // The threshold tests take numbers only: Greater fits an Int or a Float, but not a
            // Bool.
            return type == Type::Int || type == Type::Float;
    }
    return false;
}

}  // namespace engine
