#pragma once

#include "engine/core/Prefab.h"

namespace Marnivo {

// One row of the level result window, copied per task and once for the enemies: the task's text and
// income, its icon, and the done, failed and star marks; it starts as a failed task without a star.
engine::Prefab TaskStatRowPrefab();

}  // namespace Marnivo
