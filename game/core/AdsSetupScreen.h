#pragma once

#include "engine/core/Behaviour.h"

namespace Marnivo {

// The advertising set-up scene: the manager on the root object starts its own set-up, so this scene
// only hands over to the start-up loading screen (no level chosen yet).
class AdsSetupScreen : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace Marnivo
