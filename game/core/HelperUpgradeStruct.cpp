/*
 * Clamps the level into the table: with three values, level 7 reads index 2.
 */
#include "game/core/HelperUpgradeStruct.h"

#include <algorithm>

namespace Marnivo {

float HelperUpgradeStruct::ValueAt(int32_t level) const {
    // Must come first, because std::clamp needs an upper bound of at least 0 here.
    if (valuesArray.empty()) return 0;
    const auto last = static_cast<int32_t>(valuesArray.size()) - 1;
    return valuesArray[std::clamp(level, 0, last)];
}

}  // namespace Marnivo
