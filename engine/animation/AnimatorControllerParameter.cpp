/*
 * Gives each parameter type's name as a string literal, which the caller must not free; a value
 * outside the enum gives an empty string.
 */
#include "engine/animation/AnimatorControllerParameter.h"

namespace engine {

const char* ToString(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float:
            return "Float";
        case AnimatorControllerParameterType::Int:
            return "Int";
        case AnimatorControllerParameterType::Bool:
            return "Bool";
        case AnimatorControllerParameterType::Trigger:
            return "Trigger";
    }
    return "";
}

}  // namespace engine
