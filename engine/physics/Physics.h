#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;

// Queries on the current runtime's physics world.
class Physics {
public:
    // Every switched-on volume (triggers included) that overlaps the sphere, each once, in a stable
    // order (by object handle), whatever the solver's own order.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius);
    // The same into `found` (emptied first), so that a caller asking every frame reuses its buffer.
    static void OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& found);
    // Every volume that overlaps any of the spheres, all of one radius, each once in the same order: a
    // row of spheres costs one walk of the world.
    static void OverlapSpheres(std::span<const Vector3> centres, float radius, std::vector<Collider*>& found);
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
};

}  // namespace engine
