/*
 * Averages source positions by weight, dividing by the sum of the weights actually used.
 */
#include "engine/animation/ConstraintSource.h"

namespace engine {

std::optional<Vector3> WeightedSourcePosition(const std::vector<ConstraintSource>& sources) {
    Vector3 sum{0, 0, 0};
    float weights = 0;
    for (const ConstraintSource& source : sources) {
        Transform* transform = source.sourceTransform.get();
        // Written as a negation so that a NaN weight is skipped too.
        if (!transform || !(source.weight > 0)) continue;
        sum += transform->position() * source.weight;
        weights += source.weight;
    }
    if (weights <= 0) return std::nullopt;
    // Weights 1 and 3 at x = 0 and x = 4 give 12 / 4 = 3.
    return sum / weights;
}

}  // namespace engine
