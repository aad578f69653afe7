#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace Marnivo {
class PlayerColliderScript;
class PlayerUserControl;
}  // namespace Marnivo

namespace vorgan {

// The bot's rule for the monster's powers (a rule of the bot, not of the game). Rage crashes what the
// monster touches, so it is fired standing in a block, with many buildings close around, never when
// walking past one; the steering then keeps the monster in the block. Fire breath stops the monster
// and burns what lies in the flame, so it is fired on a row of buildings right in front.
class PowerBot : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    // Standing buildings (enemies included) and utilities touched by a sphere, each once: rage
    // crashes them all on its way.
    int StandingNear(const engine::Vector3& centre, float radius);
    // Standing buildings along the flame, from the mouth to its reach: the flame stops the monster,
    // which only pays for buildings.
    int StandingInFlame();

private:
    // Standing buildings (and utilities if asked) among the volumes just touched, each object once.
    int CountStanding(bool withUtilities);

    engine::Ref<Marnivo::PlayerColliderScript> monster;
    engine::Ref<Marnivo::PlayerUserControl> control;
    // Kept from frame to frame: the bot looks every frame.
    std::vector<engine::Collider*> touched_;
    std::vector<engine::GameObject*> found_;
};

}  // namespace vorgan
