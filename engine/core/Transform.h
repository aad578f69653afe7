#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Position, rotation and scale relative to the parent object; world values follow the parent chain.
// The world values are kept and worked out again only after a write to this Transform or a parent, and
// every write puts the Transform and those below it that carry physics on the world's list of moved
// Transforms, so that physics looks only at what moved.
class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position) {
        localPosition_ = position;
        Moved();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation) {
        localRotation_ = glm::normalize(rotation);
        Moved();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale) {
        localScale_ = scale;
        Moved();
    }
    Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        localRotation_ = EulerRotation(degrees);
        Moved();
    }

    Vector3 position() const { return WorldPose().position; }
    void SetPosition(const Vector3& position);
    Quaternion rotation() const { return WorldPose().rotation; }
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerRotation(degrees)); }
    Vector3 lossyScale() const { return WorldPose().scale; }

    Vector3 forward() const { return rotation() * Vectors::forward; }
    Vector3 right() const { return rotation() * Vectors::right; }
    Vector3 up() const { return rotation() * Vectors::up; }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }

    void Translate(const Vector3& worldOffset) { SetPosition(position() + worldOffset); }
    // `distance` in world units along one of its own directions (Vectors::up: its up), worked out in
    // its parent's space: no world pose is read or worked out for it.
    void TranslateAlong(const Vector3& ownDirection, float distance);
    void Rotate(const Vector3& localEulerDegrees) { Rotate(EulerRotation(localEulerDegrees)); }
    void Rotate(const Quaternion& localTurn) { SetLocalRotation(localRotation_ * localTurn); }
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vectors::up);

    Transform* parent() const;

    // Called by GameObject and World as the object leaves its parent, and by GameObject once it has its
    // new one: the physics records below move from one chain of parents to the other, and a new parent
    // is a move.
    void LeavingParent() { CountInParents(-physicsRecordsBelow_); }
    void ParentChanged() {
        CountInParents(physicsRecordsBelow_);
        Moved();
    }
    // Called by physics once it has followed the moves on the world's list.
    void ClearMoved() { moved_ = false; }
    // Called by physics as its records of this object's volumes and body come and go: the move of a
    // Transform without any (a spinning decoration, a building's looks) is none of its business.
    void CountPhysicsRecords(int change) {
        physicsRecords_ += change;
        physicsRecordsBelow_ += change;
        CountInParents(change);
    }
    bool hasPhysicsRecords() const { return physicsRecords_ > 0; }

private:
    struct Pose {
        Vector3 position{0, 0, 0};
        Quaternion rotation = IdentityRotation();
        Vector3 scale{1, 1, 1};
    };
    const Pose& WorldPose() const { return worldStale_ ? RecomputeWorldPose() : world_; }
    const Pose& RecomputeWorldPose() const;
    // Only a write that has something to tell leaves the header: a fresh pose to mark stale, or
    // physics below that is not yet on the moved list.
    void Moved() {
        if (!worldStale_ || (!moved_ && physicsRecordsBelow_ > 0)) MarkMoved();
    }
    void MarkMoved();
    void CountInParents(int change);

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = IdentityRotation();
    Vector3 localScale_{1, 1, 1};
    // A Transform whose world pose is stale has stale ones below it, and one on the moved list has
    // every one below it that carries physics there too: a write stops where it meets a stale one that
    // is on the list or has no physics below it (a decoration that turns every frame costs one test).
    mutable Pose world_;
    mutable bool worldStale_ = true;
    bool moved_ = false;
    int physicsRecords_ = 0;
    int physicsRecordsBelow_ = 0;  // its own and those of every Transform below it
};

}  // namespace engine
