/*
 * Turns a collider's sizes and world scale into a new Bullet shape that the caller owns, with a
 * floor under each box extent and radius.
 */
#include "engine/physics/ColliderShape.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"

namespace engine {

namespace {

// Bullet misbehaves on zero or undefined extents; a degenerate volume becomes a speck.
constexpr float kSmallestExtent = 1e-4f;

float Extent(float value) {
    return std::isfinite(value) ? std::max(std::abs(value), kSmallestExtent) : kSmallestExtent;
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const Collider& collider, const Vector3& scale) {
    // A mirrored (negative) axis builds the same shape as a positive one.
    const Vector3 s = glm::abs(scale);
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        const Vector3 half = box->size() * s * 0.5f;
        return std::make_unique<btBoxShape>(btVector3(Extent(half.x), Extent(half.y), Extent(half.z)));
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider))
        return std::make_unique<btSphereShape>(Extent(sphere->radius() * std::max({s.x, s.y, s.z})));
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        const float radius = Extent(capsule->radius() * std::max(s.x, s.z));
        // Radius 0.5 and height 2 at scale (1, 2, 3) become 1.5 and 4, leaving 1 between the cap
        // centres; a height below twice the radius leaves a sphere.
        const float height = capsule->height() * s.y;
        // Bullet's height is the distance between the two cap centres.
        return std::make_unique<btCapsuleShape>(
            radius, std::isfinite(height) ? std::max(height - 2 * radius, 0.0f) : 0.0f);
    }
    // Any other kind collides with nothing, but the result is never null.
    return std::make_unique<btEmptyShape>();
}

}  // namespace engine
