#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/MonsterSettings.h"

namespace Marnivo {

// Turns the desired movement of each physics step into turning and forward motion of the monster;
// it walks forward only while its state machine plays a walking or running state.
class PlayerCharacterControl : public engine::Behaviour {
public:
    void Start() override;

    void Move(engine::Vector3 move, bool rageOn);
    void StopForwardMovement() { forwardMovementStopped = true; }
    void ResumeForwardMovement() { forwardMovementStopped = false; }

    float turnAmount() const { return m_TurnAmount; }
    float forwardAmount() const { return m_ForwardAmount; }

private:
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    engine::Ref<engine::Animator> m_Animator;
    float m_TurnAmount = 0;     // radians, -pi to pi
    float m_ForwardAmount = 0;  // 0 to 1
    engine::Vector3 m_GroundNormal{0, 1, 0};
    bool forwardMovementStopped = false;
    MovementSettings settings;
};

}  // namespace Marnivo
