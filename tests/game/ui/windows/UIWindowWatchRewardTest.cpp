#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/ui/windows/RewardScene.h"
#include "support/ButtonIn.h"

using reward_test::RewardScene;
using testing_support::ButtonIn;

TEST(UIWindowWatchRewardTest, AWatchedVideoAddsOneChargeSavedAtOnce) {
    RewardScene scene;
    scene.record->firebreathCount = 0;
    scene.LoadVideo();
    scene.control->OnFireBreathButtonClick();   // no charge left: the offer opens
    ASSERT_TRUE(scene.watchVideo->IsActive());  // and is watched within the same frame
    engine::Button* watch = ButtonIn(scene.watchVideo->gameObject(), "Ask/WatchButton");
    ASSERT_NE(watch, nullptr);
    watch->Click();
    EXPECT_EQ(scene.Events("rewarded_firebreath_button_clicked"), 1);
    EXPECT_EQ(scene.Events("rewarded_firebreath_displayed"), 1);
    EXPECT_FALSE(scene.watchVideo->askUI->activeSelf());

    // The network reports the end; the charge is on the record and in the file before any display.
    ASSERT_TRUE(scene.RunUntil([&] { return scene.record->firebreathCount > 0; }, 5.0));
    EXPECT_EQ(scene.record->firebreathCount, 1);
    EXPECT_EQ(scene.Saved()["firebreathCount"], 1);
    EXPECT_TRUE(scene.RunUntil([&] { return !scene.watchVideo->IsActive(); }, 1.0));
    EXPECT_EQ(scene.record->firebreathCount, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    scene.Run(RewardScene::kFrame);
    EXPECT_EQ(RewardScene::CountLabel(scene.hud->fireBreathButton.get())->text, "1");
}

TEST(UIWindowWatchRewardTest, WithoutAVideoTheNoticeReplacesTheOfferAndNothingIsGiven) {
    RewardScene scene;
    scene.record->firebreathCount = 0;
    scene.control->OnFireBreathButtonClick();
    scene.Run(RewardScene::kFrame);
    ButtonIn(scene.watchVideo->gameObject(), "Ask/WatchButton")->Click();
    EXPECT_FALSE(scene.watchVideo->IsActive());
    EXPECT_TRUE(scene.noVideo->IsActive());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(scene.Events("rewarded_firebreath_not_loaded"), 1);
    ButtonIn(scene.noVideo->gameObject(), "CloseButton")->Click();
    EXPECT_FALSE(scene.noVideo->IsActive());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(scene.record->firebreathCount, 0);
}

// A finished notice that comes twice, or for a video the window did not ask for, pays nothing more.
TEST(UIWindowWatchRewardTest, OnlyItsOwnVideoPaysAndOnlyOnce) {
    RewardScene scene;
    scene.record->firebreathCount = 0;
    scene.watchVideo->Show();
    scene.Run(RewardScene::kFrame);
    Marnivo::AdManager::onRewardedVideoFinishedCallback.Invoke();
    Marnivo::AdManager::onRewardedVideoClosedCallback.Invoke(true);
    scene.Run(RewardScene::kFrame);
    EXPECT_EQ(scene.record->firebreathCount, 0);
    EXPECT_TRUE(scene.watchVideo->IsActive());

    scene.LoadVideo();
    scene.watchVideo->OnWatchClick();
    for (int report = 0; report < 2; ++report) Marnivo::AdManager::onRewardedVideoFinishedCallback.Invoke();
    Marnivo::AdManager::onRewardedVideoClosedCallback.Invoke(true);
    scene.Run(RewardScene::kFrame);
    EXPECT_FALSE(scene.watchVideo->IsActive());
    scene.Run(3.0);  // the network's own reports of the same video arrive after the window closed
    EXPECT_EQ(scene.record->firebreathCount, 1);
}

// The frame time is 0 behind the window, so the delay counts physics steps, one a frame.
TEST(UIWindowWatchRewardTest, TheContinueButtonComesHalfASecondAfterTheRewardAndResumesPlay) {
    RewardScene scene;
    scene.LoadVideo();
    scene.watchVideo->Show();
    scene.watchVideo->OnWatchClick();
    Marnivo::GameManager::gm->pauseMode = true;  // as while a video is on screen
    Marnivo::AdManager::onRewardedVideoFinishedCallback.Invoke();
    engine::LogCapture log;
    scene.Frames(20);
    EXPECT_FALSE(scene.watchVideo->continueUI->activeSelf());
    scene.Frames(10);
    EXPECT_TRUE(scene.watchVideo->continueUI->activeSelf());
    EXPECT_TRUE(log.Contains("Activating continue UI"));
    ButtonIn(scene.watchVideo->gameObject(), "Continue/ContinueButton")->Click();
    EXPECT_FALSE(scene.watchVideo->IsActive());
    EXPECT_FALSE(Marnivo::GameManager::gm->pauseMode);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}
