#pragma once

#include <limits>

#include "engine/core/Behaviour.h"

namespace engine {

// A shot that flies straight along its own forward direction at a constant speed, each frame in world
// space, and sees what it passes through with the trigger volumes of its object (their trigger
// events reach the object's behaviours as usual). It ends once it has flown `range`, or `flyOn`
// seconds after EndHits, whichever comes first. It rides a kinematic body, added when missing, so
// that its triggers meet static buildings as well as moving bodies.
class Projectile : public Behaviour {
public:
    float speed = 4;                                       // units per second
    float range = std::numeric_limits<float>::infinity();  // units

    void Awake() override;
    void Update() override;

    // Its first hit is its last: its volumes switch off, and it flies on for `flyOn` seconds.
    void EndHits(float flyOn);
    bool hitsEnded() const { return hitsEnded_; }
    float flown() const { return flown_; }

private:
    float flown_ = 0;
    bool hitsEnded_ = false;
};

}  // namespace engine
