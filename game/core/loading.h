#pragma once

#include "engine/core/Behaviour.h"

namespace Marnivo {

// The first scene's only job: consent asked before goes on to the advertising set-up, otherwise to
// the consent scene.
class loading : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace Marnivo
