#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// One object a constraint follows, with its share of the pull.
struct ConstraintSource {
    Ref<Transform> sourceTransform;
    float weight = 1;
};

// The weighted mean of the sources still there with a positive weight; none when there is no such source.
std::optional<Vector3> WeightedSourcePosition(const std::vector<ConstraintSource>& sources);

}  // namespace engine
