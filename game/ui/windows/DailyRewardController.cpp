/*
 * Works out from the stored claim time and the clock whether the daily gift is due, and shows the
 * result on the map. CheckRewards parses the record into lastRewardClaimedTime; UpdateTime, run
 * from there and repeatedly by the coroutine, turns that into secondsLeft, where 0 stands for due.
 * Collecting writes a new claim time and goes back through CheckRewards, so the cached time and
 * the lock follow the record.
 */
#include "game/ui/windows/DailyRewardController.h"

#include <cmath>
#include <cstdio>

#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/platform/DateTimeText.h"
#include "game/core/PersistentDataManager.h"
#include "game/ui/windows/UIMapScreen.h"

namespace Marnivo {

namespace {
constexpr int64_t kSecondsPerDay = 86400;
}  // namespace

engine::Ref<DailyRewardController> DailyRewardController::instance;
static engine::StaticReset resetInstance([] { DailyRewardController::instance = nullptr; });

void DailyRewardController::Awake() {
    instance = this;
}

void DailyRewardController::Start() {
    CheckRewards();
    StartCoroutine(KeepTime());
}

engine::Coroutine DailyRewardController::KeepTime() {
    while (true) {
        // Works from the cached claim time; a record changed elsewhere is noticed only after the
        // next CheckRewards.
        UpdateTime();
        co_await timerDelay;
    }
}

void DailyRewardController::CheckRewards() {
    PersistentDataManager* record = PersistentDataManager::Instance();
    if (!record) return;
    // An empty or unreadable time counts as never claimed.
    lastRewardClaimedTime = engine::ParseRoundTrip(record->dailyReward.lastRewardClaimedTime);
    UpdateTime();
}

void DailyRewardController::UpdateTime() {
    if (!lastRewardClaimedTime) {
        DailyRewardConfirmed();
        return;
    }
    using namespace std::chrono;
    // The division below truncates toward zero: 23 h 59 min gives 0 and the wait goes on, 24 h
    // gives 1, and a clock set back by 5 h gives 0 as well.
    const auto span = engine::Time::now() - *lastRewardClaimedTime;
    // Whole days either way: a clock set back by a day or more makes the gift due as well.
    if (duration_cast<hours>(span).count() / 24 != 0) {
        DailyRewardConfirmed();
        return;
    }
    // One hour after the claim this leaves 86400 - 3600 = 82800. The day test above keeps the
    // result at 1 or more, so a running countdown is not taken for a due gift.
    secondsLeft = kSecondsPerDay - duration_cast<seconds>(span).count();
    if (lockImage && !lockImage->activeSelf()) lockImage->SetActive(true);
    if (cooldownText) cooldownText->text = CountdownText(secondsLeft);
}

void DailyRewardController::DailyRewardConfirmed() {
    secondsLeft = 0;
    if (lockImage && lockImage->activeSelf()) lockImage->SetActive(false);
    if (_uiMapScreen && _uiMapScreen->dailyExclamation && !_uiMapScreen->dailyExclamation->activeSelf())
        _uiMapScreen->dailyExclamation->SetActive(true);
}

bool DailyRewardController::RewardDue() {
    CheckRewards();
    return secondsLeft == 0;
}

void DailyRewardController::DailyRewardCollect() {
    PersistentDataManager* record = PersistentDataManager::Instance();
    if (!record) return;
    // Switched off here because UpdateTime and DailyRewardConfirmed only ever switch the mark on.
    if (_uiMapScreen && _uiMapScreen->dailyExclamation) _uiMapScreen->dailyExclamation->SetActive(false);
    record->dailyReward.lastRewardClaimedTime = engine::FormatRoundTrip(engine::Time::now());
    AddToCount(record->dailyReward.daysRewarded, 1);
    AddToCount(record->dailyReward.rewardsInRow, 1);
    record->Save();
    CheckRewards();
}

// 3725 seconds give 1 hour, 2 minutes and 5 seconds: "01:02", then "05" on the second line.
std::string DailyRewardController::CountdownText(int64_t seconds) {
    const double s = static_cast<double>(seconds);
    const double h = std::floor(s / 3600);
    const double m = std::floor((s - h * 3600) / 60);
    const double r = std::floor(std::fmod(s, 60.0));
    char text[64];
    std::snprintf(text, sizeof text, "%02.0f:%02.0f\n%02.0f", h, m, r);
    return text;
}

}  // namespace Marnivo
