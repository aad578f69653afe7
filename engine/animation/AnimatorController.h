#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorControllerLayer.h"
#include "engine/animation/AnimatorControllerParameter.h"

namespace engine {

// An animation state machine as a content asset, shared by every Animator that runs it.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorControllerLayer> layers;
    std::vector<AnimatorControllerParameter> parameters{};  // what the conditions test

    // The parameter named `name`, or null.
    const AnimatorControllerParameter* FindParameter(const std::string& name) const;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
