/*
 * Keeps a body's settings in the component and tells the physics world of a change only while
 * handle_ is set; otherwise the new value just stays in the fields. Forces, torques and velocities
 * are not stored that way: without a handle, or on a kinematic body, they are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::SetMass(float mass) {
    // NaN compares false with <= 0, so it takes the isfinite test to refuse it.
    if (!std::isfinite(mass) || mass <= 0) {
        Debug::LogError("Rigidbody mass must be a finite number above zero, got " + std::to_string(mass));
        return;
    }
    mass_ = mass;
    if (handle_) handle_->world->BodySettingsChanged(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (handle_) handle_->world->BodySettingsChanged(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity_ == useGravity) return;
    useGravity_ = useGravity;
    if (handle_) handle_->world->BodySettingsChanged(*this);
}

void Rigidbody::FreezeRotation(bool x, bool y, bool z) {
    freeze_[0] = x;
    freeze_[1] = y;
    freeze_[2] = z;
    if (handle_) handle_->world->BodySettingsChanged(*this);
}

// Kinematic bodies only move by code; pushing them does nothing.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Finite(force)) {
        Debug::LogError("Rigidbody force on '" + name() + "' must be finite");
        return;
    }
    if (!handle_ || kinematic_) return;
    btRigidBody& body = *handle_->body;
    // A sleeping body would not be moved by the force, so it is woken first; BodyWoken then marks
    // the world's query bounds as stale.
    body.activate();
    handle_->world->BodyWoken();
    // With mass 2, an impulse of 6 adds 3 to the velocity at once, while a force of 6 over a 0.02
    // s step adds 0.06.
    if (mode == ForceMode::Force)
        body.applyCentralForce(ToBullet(force));
    else
        body.applyCentralImpulse(ToBullet(force));
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!Finite(torque)) {
        Debug::LogError("Rigidbody torque on '" + name() + "' must be finite");
        return;
    }
    if (!handle_ || kinematic_) return;
    btRigidBody& body = *handle_->body;
    body.activate();
    handle_->world->BodyWoken();
    if (mode == ForceMode::Force)
        body.applyTorque(ToBullet(torque));
    else
        body.applyTorqueImpulse(ToBullet(torque));
}

Vector3 Rigidbody::velocity() const {
    // Without a handle there is no Bullet body to ask, so the answer is zero.
    return handle_ ? FromBullet(handle_->body->getLinearVelocity()) : Vector3(0);
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!Finite(velocity)) {
        Debug::LogError("Rigidbody velocity on '" + name() + "' must be finite");
        return;
    }
    if (!handle_ || kinematic_) return;
    handle_->body->setLinearVelocity(ToBullet(velocity));
    handle_->body->activate();
    handle_->world->BodyWoken();
}

Vector3 Rigidbody::angularVelocity() const {
    return handle_ ? FromBullet(handle_->body->getAngularVelocity()) : Vector3(0);
}

void Rigidbody::OnEnable() {
    Runtime::Current().physics().EnableBody(*this);
}

void Rigidbody::OnDisable() {
    // Leaves through the handle's own world, and does nothing if the body never joined one.
    if (handle_) handle_->world->DisableBody(*this);
}

}  // namespace engine
