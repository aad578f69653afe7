#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimatorCondition.h"

namespace engine {

// A way out of a state (or out of any state): instant, no blending. It fires when all its
// conditions hold and, with an exit time, in the frame in which the state's playback reaches it.
struct AnimatorStateTransition {
    std::string destinationState;
    std::vector<AnimatorCondition> conditions{};
    // Normalized time of the state: 1 is the end of its first pass. The exit time is reached again
    // one pass later each time the state loops, so a transition missed at one pass end can fire at
    // the next.
    bool hasExitTime = false;
    float exitTime = 1;
    // May fire while the layer is in the destination already, entering it again from its start.
    bool canTransitionToSelf = false;
};

}  // namespace engine
