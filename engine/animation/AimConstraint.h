#pragma once

#include <vector>

#include "engine/animation/ConstraintSource.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Turns its object about one axis, its parent's up (the world's for a root object), so that its
// forward direction points at its sources as far as that axis allows: a gun turret that swivels but
// never tilts. Applied after the frame's updates.
class AimConstraint : public Behaviour {
public:
    std::vector<ConstraintSource> sources;

    void LateUpdate() override;
};

}  // namespace engine
