#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"

namespace Marnivo {

// Replaces its placeholder child with one car model picked at random.
class CarRandomizer : public engine::Behaviour {
public:
    std::vector<engine::Prefab> carTemplates;

    void Awake() override;
};

}  // namespace Marnivo
