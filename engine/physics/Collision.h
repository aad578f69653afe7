#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// A contact as told to one side: everything here is about the other side.
struct Collision {
    Collider* collider = nullptr;      // the other volume
    Rigidbody* rigidbody = nullptr;    // the other volume's body, null for a static one
    GameObject* gameObject = nullptr;  // the other volume's object
    Vector3 point{0, 0, 0};            // a contact point in world space (begin events)
};

}  // namespace engine
