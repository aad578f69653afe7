#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/MonsterSettings.h"

namespace Marnivo {

// The level camera: behind and above the monster, swinging towards its heading, slowly at first.
class CameraController : public engine::Behaviour {
public:
    void Start() override;
    void FixedUpdate() override;

    float speed() const { return cameraSpeed; }

private:
    CameraSettings settings;
    engine::Ref<engine::GameObject> target;
    float timePassed = 0;
    float cameraSpeed = 0;
};

}  // namespace Marnivo
