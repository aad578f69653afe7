#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Marnivo {

class PlayerColliderScript;

// The fire-breath damage volume in front of the monster's mouth, active only while it burns: every
// building that enters takes a heavy hit, every utility crashes.
class FireBreath : public engine::Behaviour {
public:
    engine::Ref<PlayerColliderScript> playerColliderScript;

    void OnTriggerEnter(engine::Collider& other) override;
    // Tilts the volume by the fire-breath upgrade's angle; once per level.
    void RefreshFirebreathForce();
};

}  // namespace Marnivo
