/*
 * Aims the object at the weighted mean of its sources each LateUpdate, leaving its rotation alone
 * when there is none.
 */
#include "engine/animation/LookAtConstraint.h"

namespace engine {

void LookAtConstraint::LateUpdate() {
    const std::optional<Vector3> target = WeightedSourcePosition(sources);
    if (!target) return;
    Transform* self = transform();
    const Vector3 direction = *target - self->position();
    // A target at the object's own position gives no direction to normalize.
    if (glm::length(direction) < 1e-6f) return;
    self->LookAt(*target);
    // Multiplied from the left, the roll turns about the world-space direction after the aim.
    if (roll != 0) self->SetRotation(AngleAxis(roll, glm::normalize(direction)) * self->rotation());
}

}  // namespace engine
