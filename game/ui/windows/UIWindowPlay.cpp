/*
 * Runs the window from which one level is started in normal, free or hard mode. Init keeps the
 * level index that the other methods work on, then draws the lockers and stars from the save. The
 * start methods for free and hard modes check the save again instead of relying on what the
 * lockers show. All starts end in StartLevel, and buying free play redraws the lockers.
 */
#include "game/ui/windows/UIWindowPlay.h"

#include <string>

#include "game/core/LevelDataClass.h"
#include "game/core/LevelManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/ui/windows/CoinPurchase.h"
#include "game/ui/windows/UIMapScreen.h"
#include "game/ui/windows/UIWindowNoCoins.h"

namespace Marnivo {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Below the star total the locker keeps its scene state: the start is closed either way.
void ShowHardMode(LevelModeEnum mode, const PersistentLevelData& level, int32_t totalStars,
                  const engine::Ref<engine::GameObject>& text, const engine::Ref<engine::GameObject>& locker,
                  const engine::Ref<engine::GameObject>& stars) {
    // There are three outcomes. With too few stars, the text and the star row are hidden. With
    // enough stars but the mode below not complete, the text and the locker show. With both
    // conditions met, the text and the star row show and the locker goes.
    const bool starTotalReached = HardModeStarsReached(mode, totalStars);
    SetShown(text, starTotalReached);
    if (!starTotalReached) {
        SetShown(stars, false);
        return;
    }
    const bool open = ModeBelowComplete(level, mode);
    SetShown(locker, !open);
    SetShown(stars, open);
}

}  // namespace

void UIWindowPlay::Init(int iD) {
    Id = iD;
    Show();
    UpdateLockers();
    UpdateStars();
}

void UIWindowPlay::UpdateLockers() {
    const PersistentDataManager* record = PersistentDataManager::Instance();
    const PersistentLevelData* level = StoredLevel(Id);
    if (!record || !level) return;
    const int32_t stars = record->GetStarsCount();
    ShowHardMode(LevelModeEnum::hard1, *level, stars, hardmode1Text, hardmode1Locker, starsHM1);
    ShowHardMode(LevelModeEnum::hard2, *level, stars, hardmode2Text, hardmode2Locker, starsHM2);
    // Free play depends on neither stars nor completed modes, only on its own purchase flag.
    SetShown(freeplayLocker, !level->freeplay);
    if (freeplayPriceText)
        freeplayPriceText->text = std::to_string(LevelManager::Instance()->levels[Id].freeplayCost);
}

void UIWindowPlay::UpdateStars() {
    if (const PersistentLevelData* level = StoredLevel(Id))
        ShowStarRows(*level, starsTier1, starsTier2, starsTier3);
}

bool UIWindowPlay::HardModeOpen(LevelModeEnum mode) const {
    const PersistentDataManager* record = PersistentDataManager::Instance();
    const PersistentLevelData* level = StoredLevel(Id);
    // The namespace is spelled out because this method's own name hides the free function. Stars
    // are counted afresh from the record, and a missing record or level counts as closed.
    return record && level && Marnivo::HardModeOpen(*level, mode, record->GetStarsCount());
}

bool UIWindowPlay::FreeplayBought() const {
    const PersistentLevelData* level = StoredLevel(Id);
    return level && level->freeplay;
}

void UIWindowPlay::StartLevel(LevelModeEnum mode) {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    // The mode is a static member, not an argument of LoadLevel, so it is set before the load
    // begins.
    LevelDataClass::levelMode = mode;
    levels->LoadLevel(Id);
}

void UIWindowPlay::LevelStart() {
    // No condition is checked here; the map's level button has already refused a level that is not
    // unlocked.
    StartLevel(LevelModeEnum::normal);
}

// Free play is offered only once it is bought; until then its locker offers the purchase.
void UIWindowPlay::LevelStartFree() {
    if (FreeplayBought()) StartLevel(LevelModeEnum::free);
}

void UIWindowPlay::LevelStartHard1() {
    if (HardModeOpen(LevelModeEnum::hard1)) StartLevel(LevelModeEnum::hard1);
}

void UIWindowPlay::LevelStartHard2() {
    if (HardModeOpen(LevelModeEnum::hard2)) StartLevel(LevelModeEnum::hard2);
}

void UIWindowPlay::UnlockPressed() {
    PersistentDataManager* record = PersistentDataManager::Instance();
    PersistentLevelData* level = StoredLevel(Id);
    if (!record || !level || level->freeplay) return;  // a second press takes nothing
    const int32_t price = LevelManager::Instance()->levels[Id].freeplayCost;
    const CoinPurchase purchase(windowNoCoins.get(), mapscreen ? mapscreen->windowInfo.get() : nullptr);
    // The index is copied so that the lambda captures a plain value instead of this window.
    const int bought = Id;
    if (!purchase.Buy(*record, price, [bought](SaveRecord& r) { r.levelData[bought].freeplay = true; }))
        return;
    // Free play opens no level on the map, so only the currency is refreshed there; UpdateLockers
    // then removes the locker in this window.
    if (mapscreen) mapscreen->UpdateCash();
    UpdateLockers();
}

}  // namespace Marnivo
