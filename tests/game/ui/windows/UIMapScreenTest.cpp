/*
 * Each case starts from a new MapScene, changes stars, coins or flags in the save record, lets the
 * map work out its widgets again, and compares widgets, record and saved file. A star total opens
 * levels and monsters, while coins buy a level or free play, and both routes end in flags kept in
 * the record. Some steps go through a named button, others call the window's handler directly to
 * show that the handler itself refuses. Indexes into levelData and Init count from zero, but
 * Level() and the button paths count from one, so levelData[1] belongs to Level(2).
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MapScene.h"
#include "engine/core/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataClass.h"
#include "game/core/LevelLoader.h"
#include "game/core/LevelManager.h"
#include "game/ui/hud/UIMessage.h"
#include "game/ui/windows/UIWindowLocked.h"
#include "game/ui/windows/UIWindowNoCoins.h"
#include "game/ui/windows/UIWindowPlay.h"

using namespace Marnivo;

namespace {

using testing_support::MapScene;

// The cost is an inclusive limit: with 2 of 3 stars the level stays shut, with 3 it opens. Lock,
// star row, button sprite, stored flag and the click itself must all agree on the same answer.
TEST(UIMapScreenTest, TheStarsOpenALevelAtExactlyItsStarCost) {
    struct Row {
        int stars;
        bool open;
    };
    for (const Row row : {Row{2, false}, Row{3, true}}) {  // level 2 costs 3 stars
        SCOPED_TRACE(row.stars);
        // The scene is made inside the loop because an opened level leaves its flag set in the
        // record, which would spoil a later row.
        MapScene scene;
        scene.OtherStars(row.stars);
        scene.Rebuild();
        UILevelButtonWidget& level = scene.Level(2);
        EXPECT_EQ(scene.Shown(level.imgLock), !row.open);
        EXPECT_EQ(scene.Shown(level.starsNormal), row.open);
        // The test never sets this flag itself; the map writes it while it is rebuilt with enough
        // stars.
        EXPECT_EQ(scene.record->levelData[1].unlocked, row.open);
        // The slash belongs to the earned text, so the two labels side by side read "2/3" or
        // "3/3".
        EXPECT_EQ(level.starsEarnedText->text, std::to_string(row.stars) + "/");
        EXPECT_EQ(level.starsNeededText->text, "3");
        EXPECT_EQ(level.btnPlay->GetComponent<engine::Image>()->sprite == scene.map->activeLevelButton,
                  row.open);

        // A closed level's button lies under its lock; even a tap that got through opens nothing.
        EXPECT_EQ(scene.Pressable("Level2/ButtonPlay"), row.open);
        level.OnClick();
        EXPECT_EQ(scene.map->windowPlay->IsActive(), row.open);
    }
}

// The marker belongs to the pass that turns the unlocked flag on. Rebuild meets 3 stars and a flag
// still false, sets it and shows the marker; the next UpdateLevelButtons finds the flag already
// true and hides it. The level itself stays open.
TEST(UIMapScreenTest, ALevelTheStarsOpenShowsItsMarkerOnTheFirstPassOnly) {
    MapScene scene;
    scene.OtherStars(3);
    scene.Rebuild();
    EXPECT_TRUE(scene.Shown(scene.Level(2).exclamationIcon));
    EXPECT_FALSE(scene.Shown(scene.Level(1).exclamationIcon));  // open from the start
    scene.map->UpdateLevelButtons();
    EXPECT_FALSE(scene.Shown(scene.Level(2).exclamationIcon));
    EXPECT_TRUE(scene.record->levelData[1].unlocked);
}

TEST(UIMapScreenTest, ALevelOpenedOtherwiseStaysOpenBelowItsStarCost) {
    MapScene scene;
    // Played through (the next level of a won one) or bought in an earlier run: only the flag says so.
    scene.record->levelData[2].unlocked = true;
    // The flag has to be set before this call, since the buttons are worked out from the record
    // here. No stars are granted, so nothing but the flag can open the level, and with the flag
    // already on no marker appears.
    scene.Rebuild();
    EXPECT_FALSE(scene.Shown(scene.Level(3).imgLock));
    EXPECT_FALSE(scene.Shown(scene.Level(3).exclamationIcon));
    EXPECT_TRUE(scene.record->levelData[2].unlocked);
    scene.Press("Level3/ButtonPlay");
    EXPECT_TRUE(scene.map->windowPlay->IsActive());
}

// The window counts down from the level's star cost: level 2 costs 3, so with no stars it asks for
// 3 - 0 = 3 more. The coin price on the button does not depend on the stars held.
TEST(UIMapScreenTest, TheLockedWindowTellsTheStarsMissing) {
    struct Row {
        int stars;
        const char* text;
    };
    for (const Row row : {Row{0, "earn 3 more stars to unlock"}, Row{3, "earn 0 more stars to unlock"},
                          Row{5, "earn -2 more stars to unlock"}}) {
        SCOPED_TRACE(row.stars);
        MapScene scene;
        scene.OtherStars(row.stars);
        scene.Rebuild();
        scene.map->windowLocked->Init(1);
        EXPECT_EQ(scene.map->windowLocked->unlockText->text, row.text);
        EXPECT_EQ(scene.map->windowLocked->levelUnlockButtonText->text, "1000");
    }
}

// Follows one purchase from the lock to the saved file. The coins match the price exactly, so the
// balance ends at 0, and the label on the map has to follow without a rebuild.
TEST(UIMapScreenTest, ABoughtLevelIsSavedAndStaysOpenWhenTheMapIsBuiltAgain) {
    MapScene scene;
    scene.record->coinCount = 1000;
    scene.Press("Level2/Lock");
    ASSERT_TRUE(scene.map->windowLocked->IsActive());
    scene.Press("WindowLocked/ButtonUnlock");

    EXPECT_EQ(scene.record->coinCount, 0);
    EXPECT_FALSE(scene.map->windowLocked->IsActive());
    EXPECT_EQ(scene.map->gameCashText->text, "0");
    // Reading the file shows that the purchase saves by itself, as the test asks for no save.
    EXPECT_NE(scene.SavedFile().find("\"coinCount\":0"), std::string::npos);
    EXPECT_FALSE(scene.Shown(scene.Level(2).imgLock));

    // No stars were granted, so only the purchase can keep the level open through this rebuild.
    scene.Rebuild();
    EXPECT_FALSE(scene.Shown(scene.Level(2).imgLock));
    scene.Press("Level2/ButtonPlay");
    EXPECT_TRUE(scene.map->windowPlay->IsActive());

    // A second press of the same offer takes nothing.
    scene.record->coinCount = 1000;
    // The coins were filled up again first, so a second charge would show as a drop from 1000 to
    // 0. With an empty purse the balance could not tell a refusal from a lack of coins.
    scene.map->windowLocked->Init(1);
    scene.map->windowLocked->UnlockPressed();
    EXPECT_EQ(scene.record->coinCount, 1000);
}

// Each price is tried at the exact amount and at one coin less. A refused purchase must leave
// coins, flag and file alone and open the no-coins window instead.
TEST(UIMapScreenTest, APurchaseNeedsTheWholePrice) {
    struct Row {
        const char* name;
        int coins;
        bool bought;
    };
    // Level 2 costs 1000, free play of level 1 500.
    for (const Row row : {Row{"level", 1000, true}, Row{"level", 999, false}, Row{"free play", 500, true},
                          Row{"free play", 499, false}}) {
        SCOPED_TRACE(std::string(row.name) + " with " + std::to_string(row.coins));
        MapScene scene;
        scene.record->coinCount = row.coins;
        // The coins above were changed in memory only, so if a refused purchase saved anyway, the
        // new balance would make the file differ from this copy.
        const std::string before = scene.SavedFile();
        bool bought = false;
        if (std::string(row.name) == "level") {
            scene.map->windowLocked->Init(1);
            scene.Press("WindowLocked/ButtonUnlock");
            bought = scene.record->levelData[1].unlocked;
        } else {
            // Free play is offered inside the play window, so that window has to be opened before
            // the buy button can be reached.
            scene.Press("Level1/ButtonPlay");
            scene.Press("FreeplayLocker/ButtonBuyFreeplay");
            bought = scene.record->levelData[0].freeplay;
        }
        EXPECT_EQ(bought, row.bought);
        EXPECT_EQ(scene.record->coinCount, row.bought ? 0 : row.coins);
        EXPECT_EQ(scene.SavedFile() != before, row.bought);
        // The pointer is checked with ASSERT because the next line dereferences it.
        ASSERT_TRUE(scene.map->windowNoCoins);
        EXPECT_EQ(scene.map->windowNoCoins->IsActive(), !row.bought);
    }
}

TEST(UIMapScreenTest, FreePlayStartsOnlyOnceBought) {
    MapScene scene;
    // Twice the price of 500, so that after one purchase there is still enough for a second, and a
    // double charge would show as 0 instead of 500.
    scene.record->coinCount = 1000;
    scene.Press("Level1/ButtonPlay");
    EXPECT_FALSE(scene.Pressable("WindowPlay/ButtonFree"));  // under the offer to buy it
    // levelToLoad is static and can hold a name from earlier, so it is emptied before checking
    // that the refused start leaves it empty.
    LevelLoader::levelToLoad.clear();
    // Calling the handler goes past the offer that covers the button, so the refusal has to come
    // from the handler.
    scene.map->windowPlay->LevelStartFree();
    EXPECT_TRUE(LevelLoader::levelToLoad.empty());

    scene.Press("FreeplayLocker/ButtonBuyFreeplay");
    EXPECT_EQ(scene.record->coinCount, 500);
    EXPECT_NE(scene.SavedFile().find("\"freeplay\":true"), std::string::npos);
    scene.map->windowPlay->UnlockPressed();  // a second press takes nothing
    EXPECT_EQ(scene.record->coinCount, 500);

    scene.Press("WindowPlay/ButtonFree");
    EXPECT_EQ(LevelDataClass::levelMode, LevelModeEnum::free);
    EXPECT_EQ(LevelLoader::levelToLoad, LevelManager::Instance()->levels[0].name);
}

TEST(UIMapScreenTest, APurchaseThatCannotBeSavedTakesNothing) {
    MapScene scene;
    scene.record->coinCount = 2000;
    // The file has to go first, because create_directories cannot make a folder where a regular
    // file stands. The inner folder keeps state.json from being empty, so a plain remove cannot
    // clear it and the save has nowhere to go.
    std::filesystem::remove(scene.world.dataFolder / "state.json");
    std::filesystem::create_directories(scene.world.dataFolder / "state.json" / "in-the-way");
    engine::LogCapture log;

    scene.map->windowLocked->Init(1);
    scene.Press("WindowLocked/ButtonUnlock");
    // 2000 coins cover either price, so the refusal comes from the failed save and not from a lack
    // of coins. Coins and flag must both be back at their old values, and the offer stays open.
    EXPECT_EQ(scene.record->coinCount, 2000);
    EXPECT_FALSE(scene.record->levelData[1].unlocked);
    EXPECT_TRUE(scene.map->windowLocked->IsActive());
    EXPECT_TRUE(scene.Shown(scene.Level(2).imgLock));
    EXPECT_EQ(scene.map->windowInfo->infoText->text, "The purchase could not be saved");
    scene.Press("WindowInfo/ButtonClose");
    scene.Press("WindowLocked/ButtonClose");

    scene.Press("Level1/ButtonPlay");
    scene.Press("FreeplayLocker/ButtonBuyFreeplay");
    EXPECT_EQ(scene.record->coinCount, 2000);
    EXPECT_FALSE(scene.record->levelData[0].freeplay);
    EXPECT_TRUE(scene.map->windowInfo->gameObject()->activeSelf());
    // One message for the level and one for free play.
    EXPECT_EQ(log.Count("Purchase not saved"), 2);
}

TEST(UIMapScreenTest, HardOneNeedsTheNormalStarsAndTheStarCostOfTheThirdLevel) {
    struct Row {
        const char* name;
        int normalStars;  // of level 1
        int otherStars;
        bool starTotalReached;  // level 3 costs 6
        bool open;
    };
    // Each closed row breaks just one condition. 4 + 2 = 6 stars with level 1 complete opens hard
    // mode; 3 + 3 = 6 reaches the total but leaves level 1 a star short; 4 + 1 = 5 completes level
    // 1 but misses the total.
    for (const Row row :
         {Row{"complete, total reached", 4, 2, true, true}, Row{"three stars", 3, 3, true, false},
          Row{"complete, total short", 4, 1, false, false}}) {
        SCOPED_TRACE(row.name);
        MapScene scene;
        scene.Stars(0, LevelModeEnum::normal, row.normalStars);
        scene.OtherStars(row.otherStars);
        scene.Rebuild();
        EXPECT_EQ(scene.Shown(scene.Level(1).starsHM1), row.open);

        scene.Press("Level1/ButtonPlay");
        const UIWindowPlay& window = *scene.map->windowPlay;
        // The text follows the star total alone, while the locker, the star row and the button
        // need both conditions. In the "three stars" row the text therefore shows although the
        // mode is still locked.
        EXPECT_EQ(scene.Shown(window.hardmode1Text), row.starTotalReached);
        EXPECT_EQ(scene.Shown(window.hardmode1Locker), !row.open);  // the scene's locker stays when short
        EXPECT_EQ(scene.Shown(window.starsHM1), row.open);
        EXPECT_EQ(scene.Pressable("WindowPlay/ButtonHard1"), row.open);

        // Emptied so that a name left by an earlier start cannot pass for one set by this call.
        LevelLoader::levelToLoad.clear();
        scene.map->windowPlay->LevelStartHard1();
        EXPECT_EQ(!LevelLoader::levelToLoad.empty(), row.open);
        EXPECT_EQ(LevelDataClass::levelMode == LevelModeEnum::hard1, row.open);
    }
}

TEST(UIMapScreenTest, TheStarRowsReadEnemiesStarFirstThenTheTasksBackwards) {
    MapScene scene;
    PersistentLevelData& level = scene.record->levelData[0];
    // Entries 3 and 4 are true so that they would show up if the row read them. The expected row
    // is the enemy star, false, followed by true, false, true from the first three tasks;
    // comparing whole vectors also fixes its length at four.
    level.starsEarned = {true, false, true, true, true};  // task 3 and 4 are not shown
    level.enemyStarEarned = false;
    scene.Rebuild();
    std::vector<bool> shown;
    for (const auto& star : scene.Level(1).starsTier1) shown.push_back(star->activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true}));
}

TEST(UIMapScreenTest, AMonsterUnlockedByTheStarsIsAnnouncedOnceShortlyAfterTheMapStarts) {
    for (const int stars : {19, 20}) {  // the second monster asks 20 stars
        SCOPED_TRACE(stars);
        MapScene scene;
        scene.OtherStars(stars);
        scene.Rebuild();
        // The announcement is delayed: after 0.25 it must not show yet even with 20 stars, and by
        // 0.35 in total it must. Changing the delay in the map means moving these two steps.
        scene.world.Run(0.25);
        EXPECT_FALSE(scene.map->uiMessage->gameObject()->activeSelf());
        scene.world.Run(0.1);
        EXPECT_EQ(scene.map->uiMessage->gameObject()->activeSelf(), stars >= 20);
        EXPECT_EQ(scene.record->persistentMonsterData[1].unlocked, stars >= 20);
        if (stars >= 20) {
            EXPECT_EQ(scene.map->uiMessage->text->text, "New Monster Unlocked");
            // The search text starts at the array's name, so the two flags are tied to the first
            // and second monster and cannot match further down the list.
            EXPECT_NE(
                scene.SavedFile().find("\"persistentMonsterData\":[{\"unlocked\":true},{\"unlocked\":true}"),
                std::string::npos);
        }
    }
}

TEST(UIMapScreenTest, ResettingTheProgressClosesWhatWasBoughtAndKeepsTheStars) {
    MapScene scene;
    scene.record->coinCount = 2000;
    // The purchase comes before any stars are granted, so level 3 is open through coins alone.
    scene.map->windowLocked->Init(2);  // level 3 costs 2000 coins or 6 stars
    scene.map->windowLocked->UnlockPressed();
    ASSERT_TRUE(scene.record->levelData[2].unlocked);
    scene.OtherStars(3);
    // The stars changed after the map was built, so its total is refreshed before the reset. With
    // 3 stars kept, level 2 (cost 3) stays open and level 3 (cost 6) locks again once its bought
    // flag is gone.
    scene.map->UpdateStars();

    scene.map->ResetProgress();
    EXPECT_FALSE(std::filesystem::exists(scene.world.dataFolder / "state.json"));
    EXPECT_TRUE(scene.Shown(scene.Level(3).imgLock));
    EXPECT_FALSE(scene.Shown(scene.Level(2).imgLock));  // its stars are kept
    // Compared with the record instead of a fixed number, so the test does not depend on how many
    // coins a reset leaves.
    EXPECT_EQ(scene.map->gameCashText->text, std::to_string(scene.record->coinCount));
}

}  // namespace
