#pragma once

// Private to the physics module: pulls in Bullet.
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class Transform;
struct PhysicsVolume;

// The world's record of one Rigidbody while it is switched on.
struct PhysicsBody {
    PhysicsWorld* world = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;  // its object's, read and written every step
    size_t index = 0;                // place in the world's list of bodies
    std::unique_ptr<btRigidBody> body;
    btEmptyShape emptyShape;              // its shape while it has no solid volume
    PhysicsVolume* solid = nullptr;       // the volume that gives it its shape
    std::vector<PhysicsVolume*> volumes;  // every volume attached, the solid one included
    bool installed = false;
    bool needsRefresh = true;  // the solid volume may have changed
    bool codeMoved = false;    // never sleeps once the game has moved it

    // Where the body sits relative to its object (the solid volume's scaled centre), and the
    // Transform's world pose it was last placed from or written to.
    Vector3 offset{0, 0, 0};
    bool placed = false;
    Vector3 position{0, 0, 0};
    Quaternion rotation = IdentityRotation();
};

}  // namespace engine
