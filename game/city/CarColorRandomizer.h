#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace Marnivo {

// A random paint colour for a car: one of the rows of its colour atlas.
class CarColorRandomizer : public engine::Behaviour {
public:
    engine::Ref<engine::Renderer> carMesh;

    void Start() override;
};

}  // namespace Marnivo
