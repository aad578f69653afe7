#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
struct PhysicsBody;

enum class ForceMode {
    Force,    // continuous: spread over the next physics step, scaled by mass
    Impulse,  // at once, scaled by mass
};

// A body simulated by the physics world. The colliders on its own object give it its shape; it
// lives in the world while its object is active and it is enabled. Game code may move its object's
// Transform directly: the body then continues from there in the next step, as if moved relative to
// where physics left it.
class Rigidbody final : public Behaviour {
public:
    Rigidbody() { physical_ = true; }
    float mass() const { return mass_; }
    void SetMass(float mass);
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    // Rotation frozen per world axis: only code turns the body about a frozen axis.
    void FreezeRotation(bool x, bool y, bool z);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    float mass_ = 1;
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool freeze_[3] = {false, false, false};
    PhysicsBody* handle_ = nullptr;  // the world's own record of this body
};

}  // namespace engine
