/*
 * Draws the map from the save and records the levels that the star total opens. Start computes
 * totalStars before it draws the buttons, because UpdateLevelButtons compares that field with each
 * level's cost and does not count the stars again. Purchases in the shop come back through
 * onShopOperation to UpdateCash, which also has the upgrade rows and the exclamation marks
 * recomputed. The windows are hidden at the start, and monster unlocks are announced a moment
 * later by a coroutine.
 */
#include "game/ui/windows/UIMapScreen.h"

#include <string>

#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/ui/windows/UIExclamationWidget.h"
#include "game/ui/windows/UILevelButtonWidget.h"
#include "game/ui/windows/UIUpgradeScreen.h"
#include "game/ui/windows/UIWindowLocked.h"
#include "game/ui/windows/UIWindowNoCoins.h"
#include "game/ui/windows/UIWindowPlay.h"

namespace Marnivo {

void UIMapScreen::Start() {
    UpdateCash();
    UpdateStars();
    if (windowPlay) windowPlay->Hide();
    if (windowLocked) windowLocked->Hide();
    if (windowNoCoins) windowNoCoins->Hide();
    if (windowShop) {
        windowShop->Hide();
        const engine::Ref<UIMapScreen> self(this);
        shopOperation = windowShop->onShopOperation.Add([self] {
            if (self) self->UpdateCash();
        });
    }
    UpdateLevelButtons();
    if (cheatButton) cheatButton->SetActive(false);
    StartCoroutine(AnnounceUnlockedMonsters());
}

// Runs on after Start has returned. The unlocks are saved before the message is shown, and when
// UpdateMonsterUnlockStatus returns false there is neither a save nor a message.
engine::Coroutine UIMapScreen::AnnounceUnlockedMonsters() {
    engine::WaitForSeconds settle(0.3);
    co_await settle;
    GameManager* game = GameManager::gm.get();
    if (!game || !game->UpdateMonsterUnlockStatus()) co_return;
    if (PersistentDataManager* record = PersistentDataManager::Instance()) record->Save();
    if (uiMessage) uiMessage->ShowMessage("New Monster Unlocked");
}

void UIMapScreen::UpdateStars() {
    const PersistentDataManager* record = PersistentDataManager::Instance();
    totalStars = record ? record->GetStarsCount() : 0;
    if (starsText) starsText->text = std::to_string(totalStars);
}

void UIMapScreen::UpdateCash() {
    if (const PersistentDataManager* record = PersistentDataManager::Instance()) {
        if (gameCashText) gameCashText->text = std::to_string(record->coinCount);
    }
    // The flag is cleared first because the upgrade rows set it again as they refresh, and the
    // marks are refreshed last so that they follow the finished result. Without the reset, an
    // upgrade that was affordable before a purchase would still count after the coins were spent.
    displayUpgradeExclamation = false;
    if (windowUpgrade) windowUpgrade->RefreshWidgets();
    if (upgradeExclamation) upgradeExclamation->Refresh();
    if (upgradeExclamationInShop) upgradeExclamationInShop->Refresh();
}

void UIMapScreen::UpdateLevelButtons() {
    PersistentDataManager* record = PersistentDataManager::Instance();
    const LevelManager* levelManager = LevelManager::Instance();
    if (!record || !levelManager) return;
    const std::vector<Level>& levels = levelManager->levels;
    for (UILevelButtonWidget* button : gameObject()->GetComponentsInChildren<UILevelButtonWidget>()) {
        const int index = button->levelId - 1;
        PersistentLevelData* stored = StoredLevel(index);
        if (!stored) return;
        PersistentLevelData& level = *stored;
        // With 12 stars, a level that costs 10 opens, while one that costs 15 stays shut unless it
        // was unlocked earlier.
        const bool starsOpen = totalStars >= levels[index].unlockStarsCost;
        // The stars only ever open a level: one bought or played through stays open below its cost.
        const bool open = starsOpen || level.unlocked;
        // This must come before the flag is set below. The mark shows in the pass in which the
        // stars open the level; the next pass finds the level unlocked and hides the mark.
        if (button->exclamationIcon) button->exclamationIcon->SetActive(starsOpen && !level.unlocked);
        // UILevelButtonWidget::OnClick looks only at this flag, not at the stars, so without this
        // step the button would look open and do nothing when pressed.
        if (starsOpen) level.unlocked = true;

        if (button->imgLock) button->imgLock->SetActive(!open);
        if (open && button->btnPlay) {
            if (auto* image = button->btnPlay->GetComponent<engine::Image>())
                image->sprite = activeLevelButton;
        }
        if (button->starsNormal) button->starsNormal->SetActive(open);
        ShowStarRows(level, button->starsTier1, button->starsTier2, button->starsTier3);
        // The two texts read together: 12 stars towards a cost of 15 give "12/" and "15".
        if (button->starsEarnedText) button->starsEarnedText->text = std::to_string(totalStars) + "/";
        if (button->starsNeededText)
            button->starsNeededText->text = std::to_string(levels[index].unlockStarsCost);
        if (button->starsHM1)
            button->starsHM1->SetActive(HardModeOpen(level, LevelModeEnum::hard1, totalStars));
        if (button->starsHM2)
            button->starsHM2->SetActive(HardModeOpen(level, LevelModeEnum::hard2, totalStars));
    }
}

void UIMapScreen::ShowWindowLocked() {
    if (windowLocked) windowLocked->Show();
}

void UIMapScreen::ResetProgress() {
    if (PersistentDataManager* record = PersistentDataManager::Instance()) {
        record->ResetSavedData();
        record->FillInitialData();
    }
    UpdateCash();
    UpdateLevelButtons();
}

void UIMapScreen::ShowRateUs() {
    if (windowRateUS) windowRateUS->SetActive(true);
}

void UIMapScreen::OnClickRateUs() {
    if (windowRateUS) windowRateUS->SetActive(false);
    engine::Application::OpenStorePage();
}

}  // namespace Marnivo
