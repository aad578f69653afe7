/*
 * Fills the reward rows from the lootbox when the window is enabled, offers a video, and pays the
 * rows once the video was watched to its end. The click handler marks the video as requested, the
 * close callback turns that into a flag to collect or to hide, and Update acts on the flag.
 * ApplyRewards credits and saves the counts and writes the drawn amounts into the rows. OnCollect
 * then updates the HUD and hides the window.
 */
#include "game/ui/windows/UIIngameOpenLootbox.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/platform/CustomEvent.h"
#include "engine/ui/Button.h"
#include "game/core/PersistentDataManager.h"
#include "game/monster/PlayerColliderScript.h"
#include "game/services/AdManager.h"
#include "game/ui/hud/UIIngameController.h"
#include "game/ui/windows/UINoVideo.h"

namespace Marnivo {

namespace {
constexpr int32_t kRadiationStep = 50;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Where a reward goes in the record; null for kinds that grant nothing.
int32_t* CountFor(SaveRecord& record, BonusType type) {
    switch (type) {
        case BonusType::Radiation:
            return &record.coinCount;
        case BonusType::Rage:
            return &record.rageCount;
        case BonusType::Firebreath:
            return &record.firebreathCount;
        case BonusType::Revive:
            return &record.reviveCount;
        case BonusType::Heart:
            break;
    }
    return nullptr;
}
}  // namespace

PlayerColliderScript* UIIngameOpenLootbox::Monster() {
    return ActiveMonster(m_PlayerColliderScript);
}

void UIIngameOpenLootbox::OnEnable() {
    videoClosed = AdManager::onRewardedVideoClosedCallback.Add(
        [this](bool finished) { OnRewardedVideoClosed(finished); });
    // The flags are cleared before the rows are filled, so a box opened later starts unpaid and
    // with the watch button showing, whatever the last one left behind.
    ResetUI();
    UpdateUI();
}

void UIIngameOpenLootbox::OnDisable() {
    AdManager::onRewardedVideoClosedCallback.Remove(videoClosed);
}

void UIIngameOpenLootbox::ResetUI() {
    displayCollectUI = false;
    // A forfeited box leaves this set; without the reset, Update would hide the window again on
    // the next opening.
    shouldHide = false;
    videoRequested = false;
    rewardsApplied = false;
    SetShown(askUI, true);
    SetShown(askWatchUI, true);
    SetShown(continueUI, false);
    SetShown(askCollectUI, false);
}

void UIIngameOpenLootbox::UpdateUI() {
    for (LootboxUIEntity& row : rewardUI) {
        row.ResolveText();
        const LootboxItem* item = lootbox ? lootbox->GetItem(row.bonusType) : nullptr;
        // The row keeps its own copy of the item, so ApplyRewards draws from what the row showed
        // even if the lootbox pointer is changed meanwhile. A kind the box lacks leaves the row
        // empty and hidden.
        row.item = item ? std::optional<LootboxItem>(*item) : std::nullopt;
        SetShown(row.ui, item != nullptr);
        if (item) row.SetCount(item->minCount, item->maxCount);
    }
}

void UIIngameOpenLootbox::OnRewardedClick() {
    engine::CustomEvent("rewarded_lootbox_clicked");
    AdManager* ads = AdManager::Instance();
    if (ads && ads->IsRewardedVideoLoaded()) {
        engine::CustomEvent("rewarded_lootbox_displayed");
        ads->ShowRewardedVideo();
        videoRequested = true;
        return;
    }
    Hide();
    engine::CustomEvent("rewarded_lootbox_not_loaded");
    PlayerColliderScript* monster = Monster();
    UIIngameController* hud = monster ? monster->uiController.get() : nullptr;
    if (hud && hud->windowNoVideo) hud->windowNoVideo->Show();
    engine::Debug::LogWarning("Video not loaded");
    // The box stays on its button for later.
    if (hud && hud->lootboxButton) hud->lootboxButton->gameObject()->SetActive(true);
}

void UIIngameOpenLootbox::OnRewardedVideoClosed(bool isFinished) {
    if (!videoRequested) return;  // another window's video, or a second report of this one
    videoRequested = false;
    (isFinished ? displayCollectUI : shouldHide) = true;
}

void UIIngameOpenLootbox::Update() {
    if (shouldHide) {
        Hide();  // the box is forfeited
        return;
    }
    // displayCollectUI stays set after the payment, so rewardsApplied is what keeps the following
    // frames from paying again.
    if (displayCollectUI && !rewardsApplied) {
        SetShown(askWatchUI, false);
        SetShown(askCollectUI, true);
        ApplyRewards();
    }
}

// Every grant is saved before a row shows what it gave.
void UIIngameOpenLootbox::ApplyRewards() {
    rewardsApplied = true;
    grants.clear();
    PersistentDataManager* record = PersistentDataManager::Instance();
    for (const LootboxUIEntity& row : rewardUI) {
        if (!row.shown() || !row.item) continue;
        const LootboxItem& item = *row.item;
        int32_t count = engine::Random::Range(item.minCount, item.maxCount);  // the maximum only when equal
        // Radiation moves up to the next multiple of 50 above the draw: 120 gives 2 * 50 + 50 =
        // 150, and an exact 100 also gives 150. A draw below 50 gives 50.
        if (item.bonusType == BonusType::Radiation)
            count = count / kRadiationStep * kRadiationStep + kRadiationStep;
        // Null either because there is no record or because the kind has no counter there. Heart
        // has none and passes without the log line.
        int32_t* stock = record ? CountFor(*record, item.bonusType) : nullptr;
        if (stock) {
            AddToCount(*stock, count);
        } else if (item.bonusType != BonusType::Heart) {
            engine::Debug::Log("Unsupported bonus reward");
        }
        // Recorded for each shown row with an item, even if no counter was credited, because the
        // loop below takes one grant per such row.
        grants.push_back({item.bonusType, count});
    }
    if (record) record->Save();
    size_t next = 0;
    for (LootboxUIEntity& row : rewardUI) {
        // The same test and the same row order as in the first loop keep next in step with the
        // grants. Change one loop and the other must follow, or rows show another's amount.
        if (row.shown() && row.item) row.SetCount(grants[next++].count);
    }
}

void UIIngameOpenLootbox::OnCollect() {
    // The record was credited and saved in ApplyRewards, so a missing monster costs the HUD update
    // and not the reward.
    PlayerColliderScript* monster = Monster();
    for (const LootboxUIEntity& row : rewardUI) {
        if (!row.shown()) continue;
        switch (row.bonusType) {
            case BonusType::Radiation:
                if (monster) monster->UpdateCoins();
                break;
            case BonusType::Rage:
                if (monster) monster->UpdateRageButton();
                break;
            case BonusType::Firebreath:
                if (monster) monster->UpdateFirebreathButton();
                break;
            case BonusType::Heart:
                if (monster) monster->UpdateHP();
                break;
            case BonusType::Revive:
                engine::Debug::Log("Unsupported bonus reward");  // no HUD display of revives
                break;
        }
    }
    Hide();
}

void UIIngameOpenLootbox::OnClose() {
    Hide();
}

}  // namespace Marnivo
