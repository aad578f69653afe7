#pragma once

// Private to the physics module: pulls in Bullet.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <memory>

#include "engine/core/Math.h"

namespace engine {

class Collider;

// The Bullet shape of a volume at the given world scale: box sizes scale per axis, sphere radii by the
// largest axis, capsule radii by the larger horizontal axis and heights by the vertical one.
std::unique_ptr<btCollisionShape> BuildShape(const Collider& collider, const Vector3& scale);

}  // namespace engine
