/*
 * Turns a desired world direction into a turn and a step of the monster, and reports both amounts
 * to the animator. Move works in the monster's own space, where x is the sideways share and z the
 * forward share. Turning happens on each call, but walking also needs a walking animation state
 * and no stop from StopForwardMovement.
 */
#include "game/monster/PlayerCharacterControl.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/core/UpgradesManager.h"

namespace Marnivo {

namespace {
constexpr float kAnimationDamping = 0.1f;

bool Walking(const engine::Animator* animator) {
    // Without an animator the monster can turn but does not walk.
    if (!animator) return false;
    const std::string state = animator->CurrentStateName(0);
    return state == "WalkLoop" || state == "WalkStart" || state == "UltimateRunLoop";
}
}  // namespace

void PlayerCharacterControl::Start() {
    m_Animator = GetComponent<engine::Animator>();
    m_Rigidbody = GetComponent<engine::Rigidbody>();
    if (m_Rigidbody) m_Rigidbody->FreezeRotation(true, true, true);  // only this code turns the monster
    if (GameManager::gm) {
        if (MonsterSettings* monster = GameManager::gm->GetMonsterSettings())
            settings = monster->movementSettings;
    }
}

void PlayerCharacterControl::Move(engine::Vector3 move, bool rageOn) {
    const float step = engine::Time::deltaTime();
    // Only longer vectors are cut to length 1; shorter ones keep their length and give a slower
    // walk.
    if (glm::length(move) > 1) move = glm::normalize(move);
    engine::Transform* body = transform();
    engine::Vector3 local = glm::inverse(body->rotation()) * move;
    // Takes out the part along the ground normal; with the normal at (0, 1, 0) that sets the
    // vertical share to 0.
    local -= glm::dot(local, m_GroundNormal) * m_GroundNormal;
    // Straight ahead gives 0, directly right gives pi/2, about 1.57. With a turn speed of 100 and
    // a step of 0.02 s the latter turns the body by about 3.1 degrees.
    m_TurnAmount = std::atan2(local.x, local.z);
    m_ForwardAmount = local.z;
    if (m_ForwardAmount < 0) {
        engine::Debug::Log(fmt::format("going back {}", m_ForwardAmount));
        m_ForwardAmount = 0;
    }
    // The turn in radians, times the turn speed and the step, is taken as degrees.
    body->Rotate({0, m_TurnAmount * settings.turnSpeed * step, 0});
    if (!forwardMovementStopped && Walking(m_Animator.get())) {
        const float upgrade = UpgradesManager::instance ? UpgradesManager::instance->SpeedValue() : 1.0f;
        // Rage replaces the upgraded speed rather than adding to it: a move speed of 2 with an
        // upgrade of 1.5 walks at 3, while rage uses rageSpeed alone.
        const float speed = rageOn ? settings.rageSpeed : settings.moveSpeed * upgrade;
        body->Translate(body->TransformDirection(local * step * speed));
    }
    if (engine::Animator* animator = m_Animator.get()) {
        animator->SetFloat("Forward", m_ForwardAmount, kAnimationDamping, step);
        animator->SetFloat("Turn", m_TurnAmount, kAnimationDamping, step);
    }
}

}  // namespace Marnivo
