/*
 * Steers the monster without a player by making a decision at a fixed interval. Decide checks the
 * target, takes a new one from the sensor lists if needed, and turns the angle to it into the
 * button flags of PlayerUserControl. Those flags keep their state between decisions, which the
 * dead band in Steer relies on.
 */
#include "game/monster/PlayerAIControl.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "game/city/BuildingController.h"
#include "game/monster/AICollider.h"
#include "game/monster/PlayerUserControl.h"

namespace Marnivo {

void PlayerAIControl::Start() {
    control = GetComponent<PlayerUserControl>();
    const std::vector<AICollider*> sensors = GetComponentsInChildren<AICollider>(true);
    // The order of the child sensors decides their roles: the first found is the near one, the
    // second the far one. Either may be missing.
    if (!sensors.empty()) nearSensor = sensors[0];
    if (sensors.size() > 1) farSensor = sensors[1];
    StartCoroutine(DecisionLoop());
}

engine::Coroutine PlayerAIControl::DecisionLoop() {
    // The interval is read once, so a later change of aiTimeTick has no effect on a running loop.
    // The first decision comes one tick after Start.
    engine::WaitForSeconds tick(aiTimeTick);
    while (true) {
        co_await tick;
        Decide();
    }
}

const std::vector<engine::Ref<engine::GameObject>>* PlayerAIControl::nearObjects() const {
    return nearSensor ? &nearSensor->objects : nullptr;
}

const std::vector<engine::Ref<engine::GameObject>>* PlayerAIControl::farObjects() const {
    return farSensor ? &farSensor->objects : nullptr;
}

void PlayerAIControl::Decide() {
    BuildingController* building = target ? target->GetComponent<BuildingController>() : nullptr;
    if (!target || !building || !building->IsAlive()) FindNewTarget();
    if (target) FollowTarget();
}

void PlayerAIControl::FindNewTarget() {
    const auto* nearList = nearObjects();
    const auto* farList = farObjects();
    // The near list wins whenever it holds something; the far list is only a fallback. Within a
    // list the earliest entry is taken.
    if (nearList && !nearList->empty()) {
        target = nearList->front();
    } else if (farList && !farList->empty()) {
        target = farList->front();
    } else {
        engine::Debug::Log("AI: no target to set");
    }
    if (target) engine::Debug::Log("New target:" + target->name());
}

void PlayerAIControl::FollowTarget() {
    engine::Transform* self = transform();
    const std::optional<float> turn =
        engine::GroundAngle(self->forward(), target->transform()->position() - self->position());
    // Without an angle the flags stay as they were at the last decision.
    if (!turn) return;
    angle = *turn;
    if (PlayerUserControl* steering = control.get())
        Steer(angle, steering->leftButtonPressed, steering->rightButtonPressed);
}

void PlayerAIControl::Steer(float angle, bool& leftPressed, bool& rightPressed) {
    // At 35 the right button goes down, at 20 it stays down, and at 5 it is released; from 5 back
    // to 20 it stays up. The left side mirrors this. Every angle clears at least one flag, so both
    // are never held after a call.
    if (angle < 10) rightPressed = false;
    if (angle > 30) rightPressed = true;
    if (angle > -10) leftPressed = false;
    if (angle < -30) leftPressed = true;
}

}  // namespace Marnivo
