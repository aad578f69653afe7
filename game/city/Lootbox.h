#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "game/city/LootboxItem.h"
#include "game/city/LootboxType.h"

namespace Marnivo {

// One kind of lootbox: its chest model, how often it drops against the others and what it may hold.
class Lootbox {
public:
    LootboxType lootboxType = LootboxType::Bronze;  // a label; the drop does not read it
    engine::Prefab modelTemplate;                   // the chest model shown inside the dropped carrier
    engine::Color color{1, 1, 1, 1};                // the tier's colour; the drop does not read it
    int32_t weight = 1;
    std::vector<LootboxItem> items;  // at most one per bonus type in practice

    // The first item of that type, or null.
    const LootboxItem* GetItem(BonusType bonusType) const;
    void Validate();
};

}  // namespace Marnivo
