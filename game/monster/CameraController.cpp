/*
 * Moves the camera behind the monster in each physics step, turning its view part of the way
 * towards the monster's heading. The new view starts from the camera's own forward direction,
 * which the LookAt of the previous step left behind.
 */
#include "game/monster/CameraController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/core/MonsterSelector.h"

namespace Marnivo {

void CameraController::Start() {
    target = MonsterSelector::Player();
    if (GameManager::gm) {
        if (MonsterSettings* monster = GameManager::gm->GetMonsterSettings())
            settings = monster->cameraSettings;
    }
}

void CameraController::FixedUpdate() {
    engine::GameObject* monster = target.get();
    if (!monster) return;
    const float step = engine::Time::deltaTime();
    timePassed += step;
    // A start time of 0 or less goes straight to the full phase instead of dividing by it.
    const float phase = settings.startSmoothTime > 0 ? timePassed / settings.startSmoothTime : 1.0f;
    cameraSpeed = engine::Lerp(settings.startSmoothSpeed, settings.smoothSpeed, phase);

    const engine::Transform& followed = *monster->transform();
    // At a speed of 2 and a step of 0.02 s the view moves 4% of the way. The upper limit keeps a
    // long step from swinging past the heading.
    const float t = std::clamp(cameraSpeed * step, 0.0f, 1.0f);
    const engine::Vector3 current = transform()->forward();
    const engine::Vector3 view = glm::normalize(current + (followed.forward() - current) * t);
    const engine::Vector3 origin = followed.position();
    // The position must be set before LookAt, which aims from wherever the camera stands.
    transform()->SetPosition(origin - view * settings.distance + engine::Vectors::up * settings.elevation);
    transform()->LookAt(origin + engine::Vectors::up * settings.pitch);
}

}  // namespace Marnivo
