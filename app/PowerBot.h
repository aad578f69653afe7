#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Marnivo {
class PlayerColliderScript;
class PlayerUserControl;
}  // namespace Marnivo

namespace vorgan {

// The bot's rule for the monster's powers (a rule of the bot, not of the game): rage in the middle of
// an attack among several standing buildings, fire breath when two stand right in front.
class PowerBot : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

private:
    int StandingBuildingsNear(const engine::Vector3& centre, float radius) const;

    engine::Ref<Marnivo::PlayerColliderScript> monster;
    engine::Ref<Marnivo::PlayerUserControl> control;
};

}  // namespace vorgan
