/*
 * Plays the daily gift on the real map scene with a clock the tests set. The stored claim time and
 * that clock decide whether the gift is due; the lock, the exclamation mark, the countdown and the
 * window's tiles must all agree with the answer. A claim pays the current day's reward, stores the
 * time and locks the gift for 24 hours. The tests check this through presses, through claims
 * written straight into the record, and across the end of the seven-day ladder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/DateTimeText.h"
#include "engine/ui/Text.h"
#include "game/ui/windows/DailyRewardController.h"
#include "game/ui/windows/MenuMapWorld.h"
#include "game/ui/windows/UIDailyReward.h"
#include "game/ui/windows/UIDailyRewardWidget.h"
#include "game/ui/windows/UIMapScreen.h"

using namespace Marnivo;
using namespace std::chrono;

namespace {

// A fixed instant that claims and clock changes are measured from, which keeps the expected
// countdowns easy to work out.
const system_clock::time_point kTenOClock = sys_days(2026y / December / 24) + 10h;

struct DailyMap : testing_support::MenuMapWorld {
    bool Locked() { return Object("Map/DailyLock")->activeSelf(); }
    bool Marked() { return Object("Map/DailyButton/DailyExclamation")->activeSelf(); }
    std::string Countdown() { return Object("Map/DailyLock/Cooldown")->GetComponent<engine::Text>()->text; }
    // Days count from 0 here but from 1 in the object names, so Tile(0) is Day1 and Tile(6) is
    // Day7.
    UIDailyRewardWidget* Tile(int day) {
        return Object("Windows/WindowDaily/Rewards/Day" + std::to_string(day + 1))
            ->GetComponent<UIDailyRewardWidget>();
    }
    // Claimed at `claim` (stored as the round-trip text), looked at `later` on.
    void ClaimedAt(const std::string& claim, system_clock::duration later) {
        Object("Map/DailyButton/DailyExclamation")->SetActive(false);  // as a claim leaves it
        record().dailyReward.lastRewardClaimedTime = claim;
        engine::Time::SetNow(kTenOClock + later);
        // Asked for directly, so the result can be read at once without waiting for the
        // once-a-second step.
        DailyRewardController::instance->CheckRewards();
    }
};

TEST(DailyRewardTest, AFreshPlayersGiftIsDueAndPaysDayOneThenLocksForADay) {
    DailyMap map;
    engine::Time::SetNow(kTenOClock);
    EXPECT_FALSE(map.Locked());
    EXPECT_TRUE(map.Marked());
    const int32_t coins = map.record().coinCount;

    ASSERT_TRUE(map.Press("Map/DailyButton"));
    EXPECT_TRUE(map.Tile(0)->frame_ac->activeSelf());
    EXPECT_FALSE(map.Tile(0)->checkMark->activeSelf());
    EXPECT_EQ(map.Tile(0)->dayText->text, "Day 1");
    EXPECT_FALSE(map.Tile(1)->frame_ac->activeSelf());
    EXPECT_EQ(map.Tile(6)->valueText->text, "1500");
    ASSERT_TRUE(map.Press("WindowDaily/ButtonCollect"));

    EXPECT_EQ(map.record().coinCount, coins + 100);
    EXPECT_EQ(map.Object("Windows/WindowInfo/InfoText")->GetComponent<engine::Text>()->text,
              "Added +100 rads");
    EXPECT_EQ(map.record().dailyReward.daysRewarded, 1);
    EXPECT_EQ(map.record().dailyReward.rewardsInRow, 1);
    const auto claimed = engine::ParseRoundTrip(map.record().dailyReward.lastRewardClaimedTime);
    ASSERT_TRUE(claimed);
    // The clock runs on during the presses, so the stored time is close to the set one but need
    // not equal it.
    EXPECT_LT(*claimed - kTenOClock, 1s);  // the few frames of the presses
    // The claim must be in the saved file, not only in the record in memory.
    EXPECT_NE(map.world.ownFolder.Read("state.json").find("\"daysRewarded\":1"), std::string::npos);
    EXPECT_FALSE(map.Object("Windows/WindowDaily")->activeSelf());
    EXPECT_TRUE(map.Locked());
    EXPECT_FALSE(map.Marked());
    // Hours and minutes stand on the first line, seconds on the second.
    EXPECT_EQ(map.Countdown(), "24:00\n00");

    // The lock lies over the map's button; the window's own button refuses too, and pays nothing.
    ASSERT_TRUE(map.Press("WindowInfo/ButtonClose"));
    EXPECT_EQ(engine::UIDriver::WhyNotPressable(*map.Control("Map/DailyButton")),
              "covered by MapScreen/Map/DailyLock");
    // Opened by code, since the lock covers the button that would open it.
    map.Object("Windows/WindowDaily")->GetComponent<UIDailyReward>()->Show();
    map.world.Frame();
    EXPECT_EQ(engine::UIDriver::WhyNotPressable(*map.Control("WindowDaily/ButtonCollect")),
              "not interactable");
    engine::LogCapture log;
    // Calls the handler past its disabled button: the handler checks the due time itself, so pay
    // and day count stay as they were.
    map.Object("Windows/WindowDaily")->GetComponent<UIDailyReward>()->OnCollectPressed();
    EXPECT_EQ(map.record().coinCount, coins + 100);
    EXPECT_EQ(map.record().dailyReward.daysRewarded, 1);
    EXPECT_TRUE(log.Contains("The daily gift is not due yet"));
}

// The time left is 24 hours less the time since the claim: 22:57:55 later leaves 1:02:05. A clock
// set back two hours gives 26 hours, but one set back 25 hours makes the gift due instead of
// locking it for 49. Claims that are empty or cannot be read count as due.
TEST(DailyRewardTest, TheLockCountsDownFromTheStoredClaimAndClockChangesEitherWay) {
    struct Case {
        const char* label;
        const char* claim;
        system_clock::duration later;
        const char* countdown;  // null: the gift is due
    };
    // The cases keep pointers into this string, so it has to outlive them.
    const std::string ten = engine::FormatRoundTrip(kTenOClock);
    const Case cases[] = {
        {"one second short of a day", ten.c_str(), 23h + 59min + 59s, "00:00\n01"},
        {"a day on", ten.c_str(), 24h, nullptr},
        {"an hour and two minutes on", ten.c_str(), 22h + 57min + 55s, "01:02\n05"},
        {"clock set back 2 hours", ten.c_str(), -2h, "26:00\n00"},
        {"clock set back 25 hours", ten.c_str(), -25h, nullptr},
        {"written at another offset, read as the same instant", "2026-12-24T15:30:00.0000000+05:30",
         23h + 59min + 59s, "00:00\n01"},
        {"written west of Greenwich", "2026-12-24T06:30:00.0000000-03:30", 12h, "12:00\n00"},
        {"never claimed", "", 0s, nullptr},
        {"not a date", "yesterday", 0s, nullptr},
        {"out-of-range fields", "2026-13-24T10:00:00.0000000+00:00", 0s, nullptr},
    };
    DailyMap map;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // One map serves all cases. The mark is switched off before each check, so a due case has
        // to light it again.
        map.ClaimedAt(c.claim, c.later);
        EXPECT_EQ(map.Locked(), c.countdown != nullptr);
        EXPECT_EQ(map.Marked(), c.countdown == nullptr);
        if (c.countdown) {
            EXPECT_EQ(map.Countdown(), c.countdown);
        }
    }

    // The once-a-second step opens the gift at the second it is due.
    map.ClaimedAt(ten, 23h + 59min + 59s);
    // Half a second short of the full day, so the lock must still hold; the next second carries
    // the clock past it.
    map.world.Run(0.5);
    EXPECT_TRUE(map.Locked());
    map.world.Run(1);
    EXPECT_FALSE(map.Locked());
    EXPECT_TRUE(map.Marked());
}

TEST(DailyRewardTest, TheSeventhClaimWrapsTheLadderAndEveryShowingFollowsTheRung) {
    DailyMap map;
    engine::Time::SetNow(kTenOClock);
    // Six days are claimed, so the seventh is next. No claim time is stored, so the gift is due at
    // once.
    map.record().dailyReward.daysRewarded = 6;
    const int32_t coins = map.record().coinCount;
    ASSERT_TRUE(map.Press("Map/DailyButton"));
    EXPECT_TRUE(map.Tile(6)->frame_ac->activeSelf());
    for (int day = 0; day < 6; ++day) {
        SCOPED_TRACE(day);
        EXPECT_TRUE(map.Tile(day)->checkMark->activeSelf());
        // A claimed day shows its check mark in place of its value.
        EXPECT_FALSE(map.Tile(day)->valueText->gameObject()->activeSelf());
    }
    ASSERT_TRUE(map.Press("WindowDaily/ButtonCollect"));
    EXPECT_EQ(map.record().coinCount, coins + 1500);
    EXPECT_EQ(map.record().dailyReward.daysRewarded, 7);

    ASSERT_TRUE(map.Press("WindowInfo/ButtonClose"));
    // Counted from the current clock rather than from ten o'clock, because the claim was made a
    // few frames later than that.
    engine::Time::SetNow(engine::Time::now() + 24h);
    // Gives the once-a-second step time to run and lift the lock, which would otherwise cover the
    // button.
    map.world.Run(1.1);
    ASSERT_TRUE(map.Press("Map/DailyButton"));
    // The count stayed at 7 after the claim and is back at 0 by this showing, so the tiles start
    // over at day one.
    EXPECT_EQ(map.record().dailyReward.daysRewarded, 0);
    EXPECT_TRUE(map.Tile(0)->frame_ac->activeSelf());
    EXPECT_FALSE(map.Tile(6)->checkMark->activeSelf());
    ASSERT_TRUE(map.Press("WindowDaily/ButtonCollect"));
    EXPECT_EQ(map.record().coinCount, coins + 1500 + 100);
    // Counts the claims made here and does not wrap with the ladder.
    EXPECT_EQ(map.record().dailyReward.rewardsInRow, 2);
}

}  // namespace
