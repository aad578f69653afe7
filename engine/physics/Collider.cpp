/*
 * Checks and stores the settings of collision volumes and passes changes on to the physics world.
 * OnEnable goes to the current runtime's world; the later calls go through handle_ to the world
 * that holds the record. While handle_ is null, setters just store the value, and switching off or
 * destroying does nothing.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsVolume.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Sizes must be numbers of zero or more; anything else is refused with a log line.
bool ValidExtent(float value, const char* what) {
    // Zero is allowed; NaN, infinities and negative numbers are not.
    if (std::isfinite(value) && value >= 0) return true;
    Debug::LogError(std::string(what) + " must be a finite number of zero or more, got " +
                    std::to_string(value));
    return false;
}

}  // namespace

void Collider::SetTrigger(bool trigger) {
    // Setting the same value again must not reach the world as a change.
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    if (handle_) handle_->world->VolumeTriggerChanged(*this);
}

void Collider::SetCenter(const Vector3& center) {
    if (!Finite(center)) {
        Debug::LogError("Collider center must be finite");
        return;
    }
    center_ = center;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // Asked anew on each call; the collider keeps no body of its own.
    return PhysicsWorld::AttachedBody(*this);
}

Vector3 Collider::worldCenter() const {
    return transform()->TransformPoint(center_);
}

void Collider::OnEnable() {
    Runtime::Current().physics().EnableVolume(*this);
}

void Collider::OnDisable() {
    if (handle_) handle_->world->DisableVolume(*this);
}

void Collider::OnDestroy() {
    if (handle_) handle_->world->DestroyVolume(*this);
}

void Collider::ShapeChanged() {
    if (handle_) handle_->world->VolumeShapeChanged(*this);
}

void BoxCollider::SetSize(const Vector3& size) {
    // All or nothing: (1, -2, NaN) logs one error, for the -2, and keeps the old size.
    if (!ValidExtent(size.x, "BoxCollider size") || !ValidExtent(size.y, "BoxCollider size") ||
        !ValidExtent(size.z, "BoxCollider size"))
        return;
    size_ = size;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    if (!ValidExtent(radius, "SphereCollider radius")) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    if (!ValidExtent(radius, "CapsuleCollider radius")) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    // Height and radius are checked separately, not against each other, so they can be set in
    // either order.
    if (!ValidExtent(height, "CapsuleCollider height")) return;
    height_ = height;
    ShapeChanged();
}

}  // namespace engine
