#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorControllerLayer.h"

namespace engine {

// An animation state machine as a content asset, shared by every Animator that runs it.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorControllerLayer> layers;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
