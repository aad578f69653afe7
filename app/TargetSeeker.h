#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/core/LevelTaskType.h"

namespace Marnivo {
class PlayerAIControl;
class PlayerColliderScript;
class PlayerUserControl;
}  // namespace Marnivo

namespace vorgan {

// The bot's steering beside the game's autopilot (a rule of the bot, not of the game). The autopilot
// only ever chases buildings, so a level whose open tasks ask for cars or boats would never end:
// the seeker picks a target of its own and holds the steering buttons itself while it has one.
// While rage is on it keeps the monster in the block, going from one standing building to the next
// ahead. With no target of its own the autopilot steers.
class TargetSeeker : public engine::Behaviour {
public:
    float decisionTime = 0.25f;  // seconds of game time between target choices

    void Start() override;
    // After the autopilot's decisions of the frame: while the seeker has a target its hand is on
    // the buttons.
    void LateUpdate() override;

    engine::GameObject* target() const { return target_.get(); }

private:
    using Choice = engine::GameObject* (TargetSeeker::*)() const;
    // In order of preference; the first choice that finds something is steered at.
    static const Choice kChoices[];

    engine::Coroutine DecisionLoop();
    // While rage is on: the nearest standing building ahead, else the nearest one at all.
    engine::GameObject* RageTarget() const;
    void Decide();
    void ReleaseButtons();
    // The nearest standing object of a task not yet met, unless the autopilot already chases one.
    engine::GameObject* OpenTaskObject() const;
    // Once the countdown is over: the nearest enemy not yet crashed.
    engine::GameObject* NearestEnemy() const;

    engine::Ref<Marnivo::PlayerUserControl> control;
    engine::Ref<Marnivo::PlayerAIControl> autopilot;
    engine::Ref<Marnivo::PlayerColliderScript> monster;
    engine::Ref<engine::GameObject> target_;
    // Kept from decision to decision, so that a decision does not allocate.
    mutable std::vector<Marnivo::LevelTaskType> open_;
    mutable std::vector<engine::GameObject*> candidates_;
    mutable std::vector<engine::GameObject*> ahead_;
    bool leftHeld = false;
    bool rightHeld = false;
};

}  // namespace vorgan
