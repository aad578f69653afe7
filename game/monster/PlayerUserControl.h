#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Marnivo {

class PlayerCharacterControl;
class PlayerColliderScript;

// Turns the player's input (swipes, steering buttons, the horizontal axis, keys) into the monster's
// desired movement each physics step. The monster always walks forward; steering bends its path.
class PlayerUserControl : public engine::Behaviour {
public:
    bool leftButtonPressed = false;
    bool rightButtonPressed = false;

    void Start() override;
    void FixedUpdate() override;

    void OnLeftButtonDown() { leftButtonPressed = true; }
    void OnLeftButtonUp() { leftButtonPressed = false; }
    void OnRightButtonDown() { rightButtonPressed = true; }
    void OnRightButtonUp() { rightButtonPressed = false; }
    void OnRageButtonClick();
    void OnFireBreathButtonClick();

    const engine::Vector3& lastMove() const { return m_Move; }
    float swipeThreshold() const { return touchDelta; }

private:
    engine::Ref<PlayerCharacterControl> m_Character;
    engine::Ref<PlayerColliderScript> m_ColliderScript;
    engine::Ref<engine::Animator> m_Animator;
    engine::Vector3 m_CamForward{0, 0, 0};
    engine::Vector3 m_Move{0, 0, 0};
    engine::Vector3 groundDirection{1, 0, 1};
    bool rageKeyDown = false;
    float touchDelta = 0;
    bool swipeEnabled = true;
};

}  // namespace Marnivo
