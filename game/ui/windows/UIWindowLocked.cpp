#include "game/ui/windows/UIWindowLocked.h"

#include <string>

#include "engine/core/Debug.h"
#include "game/core/LevelManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/core/Purchase.h"
#include "game/ui/windows/UIMapScreen.h"
#include "game/ui/windows/UIWindowNoCoins.h"

namespace Marnivo {

void UIWindowLocked::Init(int iD) {
    Id = iD;
    Show();
    const LevelManager* levels = LevelManager::Instance();
    if (!levels || Id < 0 || Id >= static_cast<int>(levels->levels.size())) {
        engine::Debug::LogWarning("No level data found for " + std::to_string(Id));
        return;
    }
    const Level& level = levels->levels[Id];
    if (levelUnlockButtonText) levelUnlockButtonText->text = std::to_string(level.unlockCost);
    const int32_t stars = mapscreen ? mapscreen->totalStars : 0;
    if (unlockText) {
        unlockText->text = "earn " + std::to_string(level.unlockStarsCost - stars) + " more stars to unlock";
    }
}

void UIWindowLocked::UnlockPressed() {
    PersistentDataManager* record = PersistentDataManager::Instance();
    const LevelManager* levels = LevelManager::Instance();
    if (!record || !levels || Id < 0 || Id >= static_cast<int>(levels->levels.size()) ||
        Id >= static_cast<int>(record->levelData.size())) {
        engine::Debug::LogWarning("No level data found for " + std::to_string(Id));
        return;
    }
    // A second press of a level already bought takes nothing.
    if (!record->levelData[Id].unlocked) {
        const int32_t price = levels->levels[Id].unlockCost;
        if (record->coinCount < price) {
            if (windowNoCoins) windowNoCoins->Show();
            return;
        }
        const int level = Id;
        if (!SavePurchase(*record, price, [level](SaveRecord& r) { r.levelData[level].unlocked = true; })) {
            if (mapscreen && mapscreen->windowInfo)
                mapscreen->windowInfo->ShowInfo("The purchase could not be saved");
            return;
        }
    }
    if (mapscreen) {
        mapscreen->UpdateCash();
        mapscreen->UpdateLevelButtons();
    }
    Hide();
}

}  // namespace Marnivo
