#pragma once

#include <cstdint>

#include "game/city/BonusType.h"

namespace Marnivo {

// One possible reward of a lootbox: a bonus type and the range its count is drawn from.
class LootboxItem {
public:
    static constexpr int32_t kFewest = 1;
    static constexpr int32_t kMost = 1000;

    BonusType bonusType = BonusType::Radiation;
    int32_t minCount = 1;
    int32_t maxCount = 1;

    // Counts into 1..1000, and the most at least the fewest.
    void Validate();
};

}  // namespace Marnivo
