/*
 * Turns state names into indices by linear search, the first of duplicate names winning.
 */
#include "engine/animation/AnimatorControllerLayer.h"

namespace engine {

int32_t AnimatorControllerLayer::IndexOf(const std::string& state) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == state) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t AnimatorControllerLayer::DefaultStateIndex() const {
    if (defaultState.empty()) return states.empty() ? -1 : 0;
    // A default name that matches no state gives -1, not the first state.
    return IndexOf(defaultState);
}

}  // namespace engine
