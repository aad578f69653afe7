/*
 * Lets the monster fall in a level and checks the offer to revive it: by a free revive, by
 * watching a video, or not at all once the countdown runs out. What the offer shows depends on the
 * free revives and on whether a video is loaded at the moment of the fall, so both are set before
 * it. The outcome is read from the monster's health, the revive count and whether the result
 * window follows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/ui/windows/RewardScene.h"

using reward_test::RewardScene;
using testing_support::QuickAds;

namespace {

// A reference that is empty counts as not shown, as does an object that is switched off. Only the
// object's own flag is read, not those of its parents.
bool Shown(const engine::Ref<engine::Button>& button) {
    return button && button->gameObject()->activeSelf();
}
bool Shown(const engine::Ref<engine::Text>& text) {
    return text && text->gameObject()->activeSelf();
}

}  // namespace

class UIIngameReviveTest : public ::testing::Test {
protected:
    // The monster's first fall, which opens the offer; its first frame shows it.
    void Fall() {
        // Far more than the full health of 100, so a single hit is enough.
        scene.monster->DoDamage(1000);
        scene.Run(RewardScene::kFrame);
    }

    RewardScene scene;
};

TEST_F(UIIngameReviveTest, WithoutFreeRevivesOnlyTheVideoIsOfferedAndItsEndRevivesAtHalfHealth) {
    scene.LoadVideo();
    Fall();
    ASSERT_TRUE(scene.revive->IsActive());
    EXPECT_FALSE(Shown(scene.revive->continueButton));
    EXPECT_EQ(scene.revive->revivesRemainingText->text, "0");
    EXPECT_TRUE(Shown(scene.revive->rewardedButton));
    EXPECT_TRUE(scene.revive->rewardedButton->interactable);
    EXPECT_FALSE(Shown(scene.revive->loadingAdsText));

    // The seconds are compared with the reading just before the click, so the check holds wherever
    // the countdown stands.
    const int before = scene.revive->secondsLeft();
    scene.revive->rewardedButton->Click();
    EXPECT_EQ(scene.revive->secondsLeft(), before + 60);  // room for the video
    EXPECT_EQ(scene.Events("rewarded_revive_clicked"), 1);
    EXPECT_EQ(scene.Events("rewarded_revive_displayed"), 1);
    EXPECT_TRUE(scene.RunUntil([&] { return !scene.revive->IsActive(); }, 5.0));
    EXPECT_FLOAT_EQ(scene.monster->hp(), 50.0f);  // half of the upgrade's full health
    EXPECT_EQ(scene.hud->hpText->text, "50/100");
    EXPECT_FALSE(scene.result->IsActive());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // The offer is made once a level: the next fall ends it.
    scene.monster->DoDamage(1000);
    scene.Run(RewardScene::kFrame);
    EXPECT_FALSE(scene.revive->IsActive());
    EXPECT_TRUE(scene.result->IsActive());
}

TEST_F(UIIngameReviveTest, FreeRevivesWithoutAVideoKeepTheVideoButtonAwayAndSpendOneRevive) {
    scene.record->reviveCount = 2;
    ASSERT_FALSE(scene.VideoLoaded());
    Fall();
    ASSERT_TRUE(scene.revive->IsActive());
    EXPECT_EQ(scene.revive->revivesRemainingText->text, "2");
    EXPECT_TRUE(Shown(scene.revive->continueButton));
    EXPECT_FALSE(Shown(scene.revive->rewardedButton));
    EXPECT_TRUE(Shown(scene.revive->loadingAdsText));

    // A video that comes during the countdown makes the button ready, but it stays away.
    scene.LoadVideo();
    // A further second lets the countdown tick and notice the video. Loading takes at most one
    // second as well, so the five seconds of the offer aren't used up.
    scene.Run(1.0);
    EXPECT_TRUE(scene.revive->rewardedButton->interactable);
    EXPECT_FALSE(Shown(scene.revive->loadingAdsText));
    EXPECT_FALSE(Shown(scene.revive->rewardedButton));

    scene.revive->continueButton->Click();
    scene.revive->continueButton->Click();  // a second tap of the same offer spends nothing
    scene.Run(RewardScene::kFrame);
    EXPECT_FALSE(scene.revive->IsActive());
    EXPECT_EQ(scene.record->reviveCount, 1);
    EXPECT_EQ(scene.Saved()["reviveCount"], 1);
    EXPECT_FLOAT_EQ(scene.monster->hp(), 50.0f);
    EXPECT_FALSE(scene.result->IsActive());
}

TEST_F(UIIngameReviveTest, TheCountdownRunsOnRealTimeAndClosesTheOfferAfterFiveSeconds) {
    scene.record->reviveCount = 1;
    Fall();
    std::vector<std::string> shown;
    const double opened = engine::Time::unscaledTimeAsDouble();
    // The limit of ten seconds ends the loop if the offer fails to close by itself.
    while (scene.revive->IsActive() && engine::Time::unscaledTimeAsDouble() - opened < 10) {
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        // The text is noted only when it changes, so the list holds one entry for each second
        // shown, however many frames that second takes.
        if (shown.empty() || shown.back() != scene.revive->timerText->text)
            shown.push_back(scene.revive->timerText->text);
        scene.Run(RewardScene::kFrame);
    }
    const double closedAfter = engine::Time::unscaledTimeAsDouble() - opened;
    // The offer closes when the count reaches zero, so "0" isn't among the texts. Of the five
    // numbers, the first comes without a sound, which leaves four ticks.
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_NEAR(closedAfter, 5.0, 0.15);      // to whole frames of the virtual clock
    EXPECT_EQ(scene.Played("ClockTick"), 4);  // every tick after the first
    EXPECT_EQ(scene.record->reviveCount, 1);  // declined by waiting
    EXPECT_FLOAT_EQ(scene.monster->hp(), 0.0f);
    EXPECT_TRUE(scene.result->IsActive());
}

TEST(UIIngameReviveVideoTest, AVideoClosedEarlyOnlyClosesTheOffer) {
    // The fixture's scene has a viewer who watches to the end, so this test builds its own scene
    // with one who closes the video early.
    RewardScene early(QuickAds(engine::AdViewerBehaviour::CloseEarly, 1.0, RewardScene::kVideoLength));
    early.LoadVideo();
    early.monster->DoDamage(1000);
    early.Run(RewardScene::kFrame);
    early.revive->rewardedButton->Click();
    EXPECT_TRUE(early.RunUntil([&] { return !early.revive->IsActive(); }, 5.0));
    EXPECT_FLOAT_EQ(early.monster->hp(), 0.0f);
    EXPECT_TRUE(early.result->IsActive());
}

TEST_F(UIIngameReviveTest, WithoutAVideoTheVideoButtonRevivesAtOnce) {
    scene.record->reviveCount = 1;
    Fall();
    engine::LogCapture log;
    // Called directly, since the hidden button can't be tapped. The monster gets its half health
    // back without a free revive being spent: the count stays at 1.
    scene.revive->OnRewardedClick();  // the button is away; the operation still answers
    scene.Run(RewardScene::kFrame);
    EXPECT_TRUE(log.Contains("Video not loaded"));
    EXPECT_EQ(scene.Events("rewarded_revive_not_loaded"), 1);
    EXPECT_FLOAT_EQ(scene.monster->hp(), 50.0f);
    EXPECT_EQ(scene.record->reviveCount, 1);
}
