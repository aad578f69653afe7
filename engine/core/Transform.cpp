#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Undoes a scale axis by axis; an axis scaled to nothing gives nothing. Most parents are unscaled,
// and a division by one is no division.
Vector3 Unscaled(const Vector3& value, const Vector3& scale) {
    auto divide = [](float part, float by) { return by == 1.0f ? part : by == 0.0f ? 0.0f : part / by; };
    return {divide(value.x, scale.x), divide(value.y, scale.y), divide(value.z, scale.z)};
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* parentObject = gameObject()->parent();
    return parentObject ? parentObject->transform() : nullptr;
}

const Transform::Pose& Transform::RecomputeWorldPose() const {
    if (const Transform* p = parent()) {
        const Pose& above = p->WorldPose();
        world_.position = above.position + above.rotation * (above.scale * localPosition_);
        world_.rotation = above.rotation * localRotation_;
        world_.scale = above.scale * localScale_;
    } else {
        world_ = {localPosition_, localRotation_, localScale_};
    }
    worldStale_ = false;
    return world_;
}

void Transform::MarkMoved() {
    worldStale_ = true;
    // Only physics reads the list, and only for Transforms that carry its volumes or bodies: a city's
    // spinning decorations stay off it.
    if (!moved_ && physicsRecords_ > 0) {
        moved_ = true;
        World::Current().TransformMoved(*this);
    }
    for (GameObject* child : gameObject()->children()) child->transform()->Moved();
}

void Transform::CountInParents(int change) {
    for (Transform* above = parent(); above; above = above->parent()) above->physicsRecordsBelow_ += change;
}

void Transform::SetPosition(const Vector3& position) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Transform* p = parent();
    SetLocalRotation(p ? glm::inverse(p->rotation()) * rotation : rotation);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return position() + rotation() * (lossyScale() * local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Unscaled(glm::inverse(rotation()) * (world - position()), lossyScale());
}

void Transform::TranslateAlong(const Vector3& ownDirection, float distance) {
    const Vector3 step = localRotation_ * ownDirection * distance;
    const Transform* p = parent();
    SetLocalPosition(localPosition_ + (p ? Unscaled(step, p->lossyScale()) : step));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 direction = worldTarget - position();
    if (glm::length(direction) < 1e-6f) return;
    const Vector3 f = glm::normalize(direction);
    Vector3 r = glm::cross(worldUp, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vectors::forward, f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    // Columns are the rotated right, up and forward axes.
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace engine
