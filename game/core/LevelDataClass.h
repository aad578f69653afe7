#pragma once

#include <cstdint>

#include "game/core/LevelModeEnum.h"

namespace Marnivo {

// Per-level values that outlive scene loads but are not part of the catalogue.
class LevelDataClass {
public:
    static LevelModeEnum levelMode;
    static int32_t enemiesCount;
    static int32_t enemiesDestroyed;
    static int32_t radCollected;
};

}  // namespace Marnivo
