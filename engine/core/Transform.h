#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Position, rotation and scale relative to the parent object; world values follow the parent chain.
class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position) { localPosition_ = position; }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation) { localRotation_ = glm::normalize(rotation); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale) { localScale_ = scale; }
    Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { localRotation_ = EulerRotation(degrees); }

    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerRotation(degrees)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vectors::forward; }
    Vector3 right() const { return rotation() * Vectors::right; }
    Vector3 up() const { return rotation() * Vectors::up; }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }

    void Translate(const Vector3& worldOffset) { SetPosition(position() + worldOffset); }
    void Rotate(const Vector3& localEulerDegrees) {
        SetLocalRotation(localRotation_ * EulerRotation(localEulerDegrees));
    }
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vectors::up);

    Transform* parent() const;

private:
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = IdentityRotation();
    Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
