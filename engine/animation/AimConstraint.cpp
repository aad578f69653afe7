#include "engine/animation/AimConstraint.h"

#include <cmath>

namespace engine {

void AimConstraint::LateUpdate() {
    const std::optional<Vector3> target = WeightedSourcePosition(sources);
    if (!target) return;
    Transform* self = transform();
    const Transform* parent = self->parent();
    // In the parent's frame the swivel is a plain yaw: drop the height and aim within the plane.
    const Vector3 local =
        parent ? glm::inverse(parent->rotation()) * (*target - self->position()) : *target - self->position();
    if (std::hypot(local.x, local.z) < 1e-6f) return;
    const float yaw = glm::degrees(std::atan2(local.x, local.z));
    self->SetLocalRotation(EulerRotation({0, yaw, 0}));
}

}  // namespace engine
