/*
 * Offers a locked level for coins. Init keeps the level index and fills in the price and the
 * missing stars; UnlockPressed later buys the level kept there, has the map redrawn and closes the
 * window.
 */
#include "game/ui/windows/UIWindowLocked.h"

#include <string>

#include "game/core/LevelManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/ui/windows/CoinPurchase.h"
#include "game/ui/windows/LevelStars.h"
#include "game/ui/windows/UIMapScreen.h"
#include "game/ui/windows/UIWindowNoCoins.h"

namespace Marnivo {

void UIWindowLocked::Init(int iD) {
    Id = iD;
    Show();
    const Level* level = CatalogueLevel(Id);
    if (!level) return;
    if (levelUnlockButtonText) levelUnlockButtonText->text = std::to_string(level->unlockCost);
    const int32_t stars = mapscreen ? mapscreen->totalStars : 0;
    if (unlockText) {
        // A cost of 15 with 12 stars on the map asks for 3 more. Without a map screen the stars
        // count as 0 and the full cost is shown.
        unlockText->text = "earn " + std::to_string(level->unlockStarsCost - stars) + " more stars to unlock";
    }
}

void UIWindowLocked::UnlockPressed() {
    PersistentDataManager* record = PersistentDataManager::Instance();
    const PersistentLevelData* stored = StoredLevel(Id);
    if (!record || !stored) return;
    // A second press of a level already bought takes nothing.
    if (!stored->unlocked) {
        const int32_t price = LevelManager::Instance()->levels[Id].unlockCost;
        const CoinPurchase purchase(windowNoCoins.get(), mapscreen ? mapscreen->windowInfo.get() : nullptr);
        const int level = Id;
        // When the purchase does not go through, the window stays open and the map is not redrawn.
        if (!purchase.Buy(*record, price, [level](SaveRecord& r) { r.levelData[level].unlocked = true; }))
            return;
    }
    if (mapscreen) {
        // The map redraws from the record, so this has to follow the purchase: the button then
        // finds its level unlocked and drops the lock.
        mapscreen->UpdateCash();
        mapscreen->UpdateLevelButtons();
    }
    Hide();
}

}  // namespace Marnivo
