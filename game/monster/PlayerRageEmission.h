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

// The rage glow: the monster's emission climbs during the first second of rage, then follows the
// seconds of rage left.
class PlayerRageEmission : public engine::Behaviour {
public:
    void Start() override;

    // The glow intensity for the rage left and the ignition countdown; counts the ignition down.
    static float Intensity(float rageTime, float preIgnitionTime, float& ignitionTime);

private:
    engine::Coroutine Glow();

    static constexpr float delay = 0.1f;
    float preIgnitionTime = 2;
    engine::Ref<PlayerColliderScript> playerColliderScript;
    std::shared_ptr<engine::Material> material;
    engine::Color emissionColor;
};

// The material of the first skinned mesh on the monster, which both glows write.
std::shared_ptr<engine::Material> MonsterMaterial(engine::GameObject& monster);

}  // namespace Marnivo
