#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Marnivo {

class PlayerUserControl;

// The steering hint of the first play: shown until the player first steers, by any means, and then
// gone for the rest of the level.
class UIControlsTutor : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

private:
    bool PlayerSteers() const;

    engine::Ref<PlayerUserControl> playerControl;
};

}  // namespace Marnivo
