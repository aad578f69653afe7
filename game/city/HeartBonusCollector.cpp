/*
 * Gives the monster health by the refill value of the upgrades.
 */
#include "game/city/HeartBonusCollector.h"

#include "game/core/UpgradesManager.h"
#include "game/monster/PlayerColliderScript.h"
#include "game/services/SoundManager.h"

namespace Marnivo {

void HeartBonusCollector::Grant() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play("HeartCollected");
    // If either is absent the heart is still used up, since CollectBonus destroys the object
    // regardless.
    if (m_PlayerColliderScript && UpgradesManager::instance) {
        m_PlayerColliderScript->AddHealth(UpgradesManager::instance->HpRefillValue());
    }
}

}  // namespace Marnivo
