#pragma once

// Private to the physics module: pulls in Bullet.
#include <btBulletCollisionCommon.h>

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class PhysicsWorld;
class Transform;
struct PhysicsBody;

// The world's record of one Collider, from its first OnEnable to its OnDestroy.
struct PhysicsVolume {
    enum class Role {
        None,      // not in the world (switched off, or waiting for the next sync)
        Static,    // no body: an object of its own that only code moves
        Solid,     // the shape of its body's own btRigidBody
        Follower,  // a kinematic object that follows its body's object (triggers, child volumes)
    };

    // Read for every volume every step, so kept together at the front.
    const Transform* transform = nullptr;  // its object's
    Role role = Role::None;
    bool placed = false;
    Vector3 position{0, 0, 0};  // the Transform's world values it was last placed from
    Quaternion rotation = IdentityRotation();
    Vector3 scale{1, 1, 1};  // the world scale its shape was built for

    PhysicsWorld* world = nullptr;
    Collider* collider = nullptr;
    ObjectId id;
    size_t index = 0;  // place in the world's list of volumes
    bool enabled = false;
    bool needsResolve = false;  // role or body may have changed
    bool shapeDirty = true;
    PhysicsBody* body = nullptr;  // Solid and Follower
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // Static and Follower
};

}  // namespace engine
