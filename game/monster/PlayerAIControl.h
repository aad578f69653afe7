#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Marnivo {

class AICollider;
class PlayerUserControl;

// The autopilot: steers the monster at buildings by holding the same steering flags as the on-screen
// buttons, with a dead band so that it does not zigzag.
class PlayerAIControl : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;
    float angle = 0;  // last signed angle to the target, degrees, positive to the right
    float aiTimeTick = 0.5f;

    void Start() override;

    // One decision: a new target when the old one has fallen, then steer at it.
    void Decide();
    // The hysteresis of the steering flags for a signed angle to the target.
    static void Steer(float angle, bool& leftPressed, bool& rightPressed);

private:
    engine::Coroutine DecisionLoop();
    void FindNewTarget();
    void FollowTarget();
    const std::vector<engine::Ref<engine::GameObject>>* nearObjects() const;
    const std::vector<engine::Ref<engine::GameObject>>* farObjects() const;

    engine::Ref<PlayerUserControl> control;
    engine::Ref<AICollider> nearSensor;  // its list is the near objects
    engine::Ref<AICollider> farSensor;
};

}  // namespace Marnivo
