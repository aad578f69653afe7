#pragma once

#include "content/CityLayout.h"
#include "content/CityLooks.h"
#include "engine/core/GameObject.h"

namespace Marnivo {

// The city's decorations under `parent`: props, container stacks and the water of its canals.
void BuildScenery(const SceneryParameters& scenery, const CityLayout& layout, CityLooks& looks,
                  engine::GameObject* parent);

}  // namespace Marnivo
