#pragma once

#include "engine/core/Behaviour.h"

namespace Marnivo {

// Random colours for a stack of containers; the second takes the first one's colour.
class ContainerRandomizer : public engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace Marnivo
