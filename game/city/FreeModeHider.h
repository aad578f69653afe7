#pragma once

#include "engine/core/Behaviour.h"

namespace Marnivo {

// Removes its object in free play.
class FreeModeHider : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace Marnivo
