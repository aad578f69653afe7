#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Marnivo {
class PlayerColliderScript;
class PlayerUserControl;
}  // namespace Marnivo

namespace vorgan {

// The bot's rule for the monster's powers (a rule of the bot, not of the game): with a charge, and
// with at least two standing buildings close by, it fires rage, or fire breath when rage is spent.
class PowerBot : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    int rageUsed() const { return rageUsed_; }
    int firebreathUsed() const { return firebreathUsed_; }

private:
    int StandingBuildingsNear() const;

    engine::Ref<Marnivo::PlayerColliderScript> monster;
    engine::Ref<Marnivo::PlayerUserControl> control;
    int rageUsed_ = 0;
    int firebreathUsed_ = 0;
};

}  // namespace vorgan
