/*
 * Finds a lootbox's item by bonus type and passes validation on to each item.
 */
#include "game/city/Lootbox.h"

namespace Marnivo {

// The pointer leads into items, so it must not be kept across changes to that list.
const LootboxItem* Lootbox::GetItem(BonusType bonusType) const {
    for (const LootboxItem& item : items) {
        if (item.bonusType == bonusType) return &item;
    }
    return nullptr;
}

void Lootbox::Validate() {
    for (LootboxItem& item : items) item.Validate();
}

}  // namespace Marnivo
