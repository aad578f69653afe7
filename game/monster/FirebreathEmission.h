#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
}

namespace Marnivo {

class PlayerColliderScript;

// The fire glow: up to full strength over the first two seconds of a burn, fading with the countdown.
class FirebreathEmission : public engine::Behaviour {
public:
    engine::Color firebreathColor{1, 0.45f, 0.1f, 1};

    void Start() override;
    void Update() override;

    static float Intensity(float firebreathTime);

private:
    engine::Ref<PlayerColliderScript> playerColliderScript;
    std::shared_ptr<engine::Material> material;
};

}  // namespace Marnivo
