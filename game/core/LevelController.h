#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace Marnivo {

// Dresses a level scene for day or night when it starts.
class LevelController : public engine::Behaviour {
public:
    engine::Color dayLightColor{1, 0.96f, 0.88f, 1};
    engine::Color nightLightColor{0.45f, 0.5f, 0.8f, 1};
    engine::Color nightFogColor{0.05f, 0.07f, 0.15f, 1};
    engine::Color nightAmbientColor{0.1f, 0.12f, 0.25f, 1};
    bool modifyScene = true;

    void Start() override;

private:
    engine::Ref<engine::Camera> gameCamera;
    engine::Ref<engine::Light> gameLight;
};

}  // namespace Marnivo
