#pragma once

#include "engine/core/GameObject.h"

namespace Marnivo {

// Shifts the vertical texture coordinate of the object's own mesh copy: colour atlases stack their
// variants in rows.
void ShiftMeshRows(engine::GameObject& object, float offset);

}  // namespace Marnivo
