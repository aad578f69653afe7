/*
 * Finds a parameter by exact name in a linear search; of duplicate names the first wins.
 */
#include "engine/animation/AnimatorController.h"

namespace engine {

const AnimatorControllerParameter* AnimatorController::FindParameter(const std::string& name) const {
    for (const AnimatorControllerParameter& parameter : parameters) {
        // Points into `parameters`, so it holds only while that vector is unchanged.
        if (parameter.name == name) return &parameter;
    }
    return nullptr;
}

}  // namespace engine
