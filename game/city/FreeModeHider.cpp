/*
 * Destroys its object at start when the level mode is free, and otherwise does nothing.
 */
#include "game/city/FreeModeHider.h"

#include "engine/core/World.h"
#include "game/core/LevelDataClass.h"

namespace Marnivo {

void FreeModeHider::Start() {
    if (LevelDataClass::levelMode == LevelModeEnum::free) engine::Destroy(gameObject());
}

}  // namespace Marnivo
