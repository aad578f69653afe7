/*
 * Grants one fire-breath charge by raising its count and announcing it on the HUD.
 */
#include "game/city/FirebreathBonusCollector.h"

#include "game/core/PersistentDataManager.h"
#include "game/services/SoundManager.h"

namespace Marnivo {

// Replaces the base version without calling it, so no coin or radiation is counted.
void FirebreathBonusCollector::Grant() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play("RageCollected");
    if (PersistentDataManager* record = PersistentDataManager::Instance())
        AddToCount(record->firebreathCount, 1);
    AnnounceCharge(false);
}

}  // namespace Marnivo
