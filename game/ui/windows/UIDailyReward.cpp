/*
 * Sets up the reward ladder on waking, then on each enabling marks the day tiles against the saved
 * day count and lets the collect button work while the controller reports a gift due. Refresh
 * leaves the current rung's gift in currentReward. The collect press checks the gift again, pays
 * that amount into the coin count, updates the map screen, tells the controller and hides the
 * window.
 */
#include "game/ui/windows/UIDailyReward.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "game/core/PersistentDataManager.h"
#include "game/ui/windows/DailyRewardController.h"
#include "game/ui/windows/UIDailyRewardWidget.h"
#include "game/ui/windows/UIMapScreen.h"

namespace Marnivo {

namespace {
constexpr int32_t kLadderLength = 7;

bool GiftDue() {
    return DailyRewardController::instance && DailyRewardController::instance->RewardDue();
}
}  // namespace

void UIDailyReward::Awake() {
    const int32_t values[kLadderLength] = {kFirstDayReward, 200, 200, 500, 200, 200, 1500};
    for (int32_t i = 0; i < kLadderLength; ++i) dailyRewards[i] = {DailyRewardType::rad, values[i]};
    currentReward = dailyRewards[0];
}

// Every showing: a claim moves the current rung, and the tiles and the collect button follow it.
void UIDailyReward::OnEnable() {
    Refresh();
    if (collectButton) collectButton->interactable = GiftDue();
}

void UIDailyReward::Refresh() {
    PersistentDataManager* record = PersistentDataManager::Instance();
    if (!record) return;
    // A finished ladder starts over: a count of 7 becomes 0, so the first tile is current again
    // and pays 100. The clamp below turns a negative count into rung 0.
    if (record->dailyReward.daysRewarded >= kLadderLength) record->dailyReward.daysRewarded = 0;
    const int32_t current = std::clamp(record->dailyReward.daysRewarded, 0, kLadderLength - 1);
    if (!rewardsContainer) return;
    for (UIDailyRewardWidget* tile : rewardsContainer->GetComponentsInChildren<UIDailyRewardWidget>()) {
        if (tile->day < 0 || tile->day >= kLadderLength) {
            engine::Debug::LogWarning("Daily reward tile with day " + std::to_string(tile->day) +
                                      " is outside the ladder");
            continue;
        }
        // The amount to pay changes when the current rung's tile is met; with no such tile in the
        // container, currentReward keeps its earlier value.
        if (tile->day == current) currentReward = dailyRewards[current];
        tile->Show(current, dailyRewards[tile->day].rewardValue);
    }
}

void UIDailyReward::OnCollectPressed() {
    PersistentDataManager* record = PersistentDataManager::Instance();
    if (!record) return;
    // The lock over the map's button is only a picture: the gift itself decides.
    if (!GiftDue()) {
        engine::Debug::Log("The daily gift is not due yet");
        return;
    }
    const int32_t amount = currentReward.rewardValue;
    AddToCount(record->coinCount, amount);
    if (_uiMapScreen) {
        _uiMapScreen->UpdateCash();
        if (_uiMapScreen->windowInfo)
            _uiMapScreen->windowInfo->ShowInfo("Added +" + std::to_string(amount) + " rads");
    }
    // GiftDue has already found the instance, so it needs no null test here.
    DailyRewardController::instance->DailyRewardCollect();
    Hide();
}

}  // namespace Marnivo
