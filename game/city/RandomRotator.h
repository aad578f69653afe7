#pragma once

#include "engine/core/Behaviour.h"

namespace Marnivo {

// A random small tilt, a random turn and, optionally, a random size for a prop.
class RandomRotator : public engine::Behaviour {
public:
    bool useScale = false;

    void Start() override;
};

}  // namespace Marnivo
