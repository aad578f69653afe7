#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Marnivo {

// An autopilot sensor: keeps the buildings inside its sphere, in order of entry.
class AICollider : public engine::Behaviour {
public:
    float radius = 5;
    std::vector<engine::Ref<engine::GameObject>> objects;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace Marnivo
