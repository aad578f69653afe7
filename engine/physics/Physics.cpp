/*
 * Forwards static calls to the current runtime's physics world, looked up anew each time, so
 * nothing is cached here.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Runtime.h"

namespace engine {

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius) {
    std::vector<Collider*> found;
    OverlapSphere(center, radius, found);
    return found;
}

void Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& found) {
    // The one-element span borrows the caller's centre for this call only.
    OverlapSpheres({&center, 1}, radius, found);
}

void Physics::OverlapSpheres(std::span<const Vector3> centres, float radius, std::vector<Collider*>& found) {
    Runtime::Current().physics().OverlapSpheres(centres, radius, found);
}

Vector3 Physics::gravity() {
    return Runtime::Current().physics().gravity();
}

void Physics::SetGravity(const Vector3& gravity) {
    // A non-finite value is logged and ignored; otherwise bodies that use gravity wake.
    Runtime::Current().physics().SetGravity(gravity);
}

}  // namespace engine
