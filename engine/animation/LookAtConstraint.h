#pragma once

#include <vector>

#include "engine/animation/ConstraintSource.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Turns its object about two axes so that its forward direction points at its sources (a gun barrel
// following a moving target), then rolls it `roll` degrees about that direction. Applied after the
// frame's updates, so it sees where the target went this frame.
class LookAtConstraint : public Behaviour {
public:
    std::vector<ConstraintSource> sources;
    float roll = 0;  // degrees

    void LateUpdate() override;
};

}  // namespace engine
