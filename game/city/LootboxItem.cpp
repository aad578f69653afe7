/*
 * Clamps both counts before ordering them, so 50..10 becomes 50..50 and -5..2000 becomes 1..1000.
 */
#include "game/city/LootboxItem.h"

#include <algorithm>

namespace Marnivo {

void LootboxItem::Validate() {
    minCount = std::clamp(minCount, kFewest, kMost);
    maxCount = std::clamp(maxCount, kFewest, kMost);
    maxCount = std::max(maxCount, minCount);
}

}  // namespace Marnivo
