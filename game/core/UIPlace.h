#pragma once

#include <cstdint>

namespace Marnivo {

// Where a monster-specific picture is shown; index into MonsterSettings::uiIcons.
enum class UIPlace : int32_t {
    BtnFireBreath = 0,
    BtnRage = 1,
    IcoLevelHard = 2,
    IcoLevelInsane = 3,
    IcoLevelNormal = 4,
    IcoProgress = 5,
    IcoShopRage1 = 6,
    IcoShopRage2 = 7,
    IcoShopRage3 = 8,
    WndLooseBack = 9,
    WndWinBack = 10,
    IcoLevelFree = 11,
    Count = 12,  // the number of places, not a place
};

inline constexpr int32_t kUIPlaceCount = static_cast<int32_t>(UIPlace::Count);

const char* ToString(UIPlace place);

}  // namespace Marnivo
