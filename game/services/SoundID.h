#pragma once

#include <cstdint>

namespace Marnivo {

// A catalogue of the game's sounds; lookups go by name.
enum class SoundID : int32_t {
    BuildingCrash0 = 0,
    BuildingCrash1 = 1,
    Click = 2,
    Explosion = 3,
    MonsterBreath = 4,
    MonsterFootstep0 = 5,
    MonsterFootstep1 = 6,
    MonsterRage = 7,
    Music = 8,
    ClockTick = 9,
    CoinCollected = 10,
    HeartCollected = 11,
    RageCollected = 12,
};

}  // namespace Marnivo
