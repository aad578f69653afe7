/*
 * Grants a rage charge with a sound, one more on the stored count and an announcement; a missing
 * manager skips only its own step.
 */
#include "game/city/RageBonusCollector.h"

#include "game/core/PersistentDataManager.h"
#include "game/services/SoundManager.h"

namespace Marnivo {

void RageBonusCollector::Grant() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play("RageCollected");
    if (PersistentDataManager* record = PersistentDataManager::Instance()) AddToCount(record->rageCount, 1);
    AnnounceCharge(true);
}

}  // namespace Marnivo
