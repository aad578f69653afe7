/*
 * Opens the in-level lootbox window on a picked-up box and follows the box to its end: a watched
 * video, a video closed early, no video at hand, or the close button. A test loads a video if it
 * needs one, opens the box through the HUD button and then presses the window's own buttons.
 * Counts are drawn at random, so the tests compare the record, the save file and the labels with
 * what the window says it granted.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/ui/windows/RewardScene.h"
#include "support/ButtonIn.h"

using Marnivo::BonusType;
using reward_test::RewardScene;
using testing_support::ButtonIn;
using testing_support::QuickAds;

namespace {

// The three items cover the cases of a draw: radiation with its steps of fifty, a small range, and
// a range whose ends are equal.
std::shared_ptr<Marnivo::Lootbox> Box() {
    auto box = std::make_shared<Marnivo::Lootbox>();
    box->items = {{BonusType::Radiation, 100, 300}, {BonusType::Rage, 1, 3}, {BonusType::Revive, 5, 5}};
    return box;
}

// A picked-up box on the HUD button, opened by its tap.
void Open(RewardScene& scene, std::shared_ptr<Marnivo::Lootbox> box = Box()) {
    // The box must be in place before the click, because the window lists its items when it opens.
    // Passing nullptr opens the window without a box.
    scene.lootboxWindow->lootbox = std::move(box);
    scene.hud->lootboxButton->gameObject()->SetActive(true);
    scene.hud->lootboxButton->Click();
    scene.Run(RewardScene::kFrame);
}

// Returns a reference into the window's own list, good while the scene lives. A missing kind
// throws, so that the test fails instead of reading some other row.
const Marnivo::LootboxUIEntity& Row(const RewardScene& scene, BonusType type) {
    for (const auto& row : scene.lootboxWindow->rewardUI) {
        if (row.bonusType == type) return row;
    }
    throw std::logic_error("no row");
}

std::string RowText(const RewardScene& scene, BonusType type) {
    return Row(scene, type).ui->FindChild("Count")->GetComponent<engine::Text>()->text;
}

}  // namespace

TEST(UIIngameOpenLootboxTest, TheBoxListsItsItemsWithTheirRanges) {
    RewardScene scene;
    Open(scene);
    ASSERT_TRUE(scene.lootboxWindow->IsActive());
    EXPECT_FALSE(scene.hud->lootboxButton->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(RowText(scene, BonusType::Radiation), "100-300");
    EXPECT_EQ(RowText(scene, BonusType::Rage), "1-3");
    EXPECT_EQ(RowText(scene, BonusType::Revive), "5");
    EXPECT_FALSE(Row(scene, BonusType::Firebreath).shown());
    EXPECT_FALSE(Row(scene, BonusType::Heart).shown());
    EXPECT_TRUE(scene.lootboxWindow->askWatchUI->activeSelf());
    EXPECT_FALSE(scene.lootboxWindow->askCollectUI->activeSelf());
}

// A count is drawn up to the maximum, which only comes when it equals the minimum; radiation comes in
// fifties above the draw.
TEST(UIIngameOpenLootboxTest, GrantsAreDrawnBelowTheMaximumAndRadiationInFifties) {
    RewardScene scene;
    Open(scene);
    std::map<BonusType, std::set<int>> seen;
    // With a roughly even draw, 300 openings make it all but certain that each possible count
    // turns up, so the sets below can be compared exactly.
    for (int opening = 0; opening < 300; ++opening) {
        scene.lootboxWindow->ApplyRewards();
        for (const auto& grant : scene.lootboxWindow->granted()) seen[grant.bonusType].insert(grant.count);
    }
    // A draw lies between 100 and 299 and goes to the next multiple of fifty above it: 100 and 149
    // give 150, 150 gives 200, 299 gives 300. A grant of 100 therefore can't occur.
    EXPECT_EQ(seen[BonusType::Radiation], (std::set<int>{150, 200, 250, 300}));
    EXPECT_EQ(seen[BonusType::Rage], (std::set<int>{1, 2}));
    EXPECT_EQ(seen[BonusType::Revive], (std::set<int>{5}));
    // Looking up a missing kind in the map would add it, so the size is read last. It stays at 3
    // if no other kind was granted.
    EXPECT_EQ(seen.size(), 3u);
}

TEST(UIIngameOpenLootboxTest, AFinishedVideoGrantsAndSavesBeforeTheCollectButton) {
    RewardScene scene;
    scene.record->coinCount = 10;
    scene.record->rageCount = 0;
    // The video has to be loaded before the watch button is pressed, or the window closes and the
    // no-video notice comes up instead.
    scene.LoadVideo();
    Open(scene);
    ButtonIn(scene.lootboxWindow->gameObject(), "Ask/Watch/WatchButton")->Click();
    EXPECT_EQ(scene.Events("rewarded_lootbox_clicked"), 1);
    EXPECT_EQ(scene.Events("rewarded_lootbox_displayed"), 1);
    // The video lasts two seconds, so five leave room for the network's reports.
    ASSERT_TRUE(scene.RunUntil([&] { return scene.lootboxWindow->askCollectUI->activeSelf(); }, 5.0));
    EXPECT_FALSE(scene.lootboxWindow->askWatchUI->activeSelf());

    std::map<BonusType, int> granted;
    for (const auto& grant : scene.lootboxWindow->granted()) granted[grant.bonusType] = grant.count;
    ASSERT_EQ(granted.size(), 3u);
    EXPECT_EQ(scene.record->coinCount, 10 + granted[BonusType::Radiation]);
    EXPECT_EQ(scene.record->rageCount, granted[BonusType::Rage]);
    EXPECT_EQ(scene.record->reviveCount, 5);
    // Read before the collect button is pressed: the reward must already be in the file if the
    // player quits at this point.
    const nlohmann::json saved = scene.Saved();
    EXPECT_EQ(saved["coinCount"], scene.record->coinCount);
    EXPECT_EQ(saved["reviveCount"], 5);
    EXPECT_EQ(RowText(scene, BonusType::Rage), std::to_string(granted[BonusType::Rage]));

    // Later frames and a second report of the same video grant nothing more.
    Marnivo::AdManager::onRewardedVideoClosedCallback.Invoke(true);
    scene.Run(0.5);
    EXPECT_EQ(scene.record->reviveCount, 5);

    engine::LogCapture log;
    ButtonIn(scene.lootboxWindow->gameObject(), "Ask/Collect/CollectButton")->Click();
    EXPECT_FALSE(scene.lootboxWindow->IsActive());
    EXPECT_EQ(scene.hud->coinsText->text, std::to_string(scene.record->coinCount));
    EXPECT_EQ(RewardScene::CountLabel(scene.hud->rageButton.get())->text,
              std::to_string(granted[BonusType::Rage]));
    EXPECT_TRUE(log.Contains("Unsupported bonus reward"));  // revives have no display
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(UIIngameOpenLootboxTest, AVideoClosedEarlyForfeitsTheBox) {
    RewardScene scene(QuickAds(engine::AdViewerBehaviour::CloseEarly, 1.0, RewardScene::kVideoLength));
    scene.LoadVideo();
    const int coins = scene.record->coinCount;
    Open(scene);
    ButtonIn(scene.lootboxWindow->gameObject(), "Ask/Watch/WatchButton")->Click();
    EXPECT_TRUE(scene.RunUntil([&] { return !scene.lootboxWindow->IsActive(); }, 5.0));
    // One more second, so that a reward arriving after the window has closed would still be
    // noticed.
    scene.Run(1.0);
    EXPECT_EQ(scene.record->coinCount, coins);
    EXPECT_EQ(scene.record->reviveCount, 0);
    EXPECT_TRUE(scene.lootboxWindow->granted().empty());
    EXPECT_FALSE(scene.hud->lootboxButton->gameObject()->activeSelf());
}

TEST(UIIngameOpenLootboxTest, TheCloseButtonGrantsNothingAndNoVideoKeepsTheBox) {
    RewardScene scene;
    Open(scene);
    ButtonIn(scene.lootboxWindow->gameObject(), "Ask/CloseButton")->Click();
    EXPECT_FALSE(scene.lootboxWindow->IsActive());
    // Closing the window gives up the box, and its button stays hidden. In the second half a
    // missing video brings the button back, so the player can try again.
    EXPECT_FALSE(scene.hud->lootboxButton->gameObject()->activeSelf());
    EXPECT_EQ(scene.record->reviveCount, 0);

    // The second half depends on no video having been asked for so far in this scene.
    ASSERT_FALSE(scene.VideoLoaded());
    Open(scene);
    engine::LogCapture log;
    ButtonIn(scene.lootboxWindow->gameObject(), "Ask/Watch/WatchButton")->Click();
    EXPECT_FALSE(scene.lootboxWindow->IsActive());
    EXPECT_TRUE(scene.noVideo->IsActive());
    EXPECT_TRUE(scene.hud->lootboxButton->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains("Video not loaded"));
    EXPECT_EQ(scene.Events("rewarded_lootbox_not_loaded"), 1);
    EXPECT_EQ(scene.record->reviveCount, 0);
}

TEST(UIIngameOpenLootboxTest, AWindowWithoutABoxListsAndGrantsNothing) {
    RewardScene scene;
    Open(scene, nullptr);
    for (const auto& row : scene.lootboxWindow->rewardUI)
        EXPECT_FALSE(row.shown()) << Marnivo::ToString(row.bonusType);
    scene.lootboxWindow->ApplyRewards();
    EXPECT_TRUE(scene.lootboxWindow->granted().empty());
}
