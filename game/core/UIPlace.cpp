/*
 * Maps a place to its name by position, so the table must keep the order of the enum.
 */
#include "game/core/UIPlace.h"

#include <array>

namespace Marnivo {

const char* ToString(UIPlace place) {
    // Has one entry beyond the real places, so Count (12) gives "Count", while -1 or 13 gives
    // "Unknown".
    static constexpr std::array<const char*, kUIPlaceCount + 1> kNames = {
        "BtnFireBreath", "BtnRage",      "IcoLevelHard", "IcoLevelInsane", "IcoLevelNormal",
        "IcoProgress",   "IcoShopRage1", "IcoShopRage2", "IcoShopRage3",   "WndLooseBack",
        "WndWinBack",    "IcoLevelFree", "Count"};
    const auto index = static_cast<int32_t>(place);
    return index >= 0 && index <= kUIPlaceCount ? kNames[index] : "Unknown";
}

}  // namespace Marnivo
