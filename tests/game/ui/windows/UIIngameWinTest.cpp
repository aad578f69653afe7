/*
 * Plays the end of a level without the level: a test sets the mode, the task counts, the enemies
 * and the radiation, then calls OnInit on the summary window, which works out the rewards, pays
 * and saves them and fills the rows. LevelEnd holds the world, the managers and the windows for
 * this. From the open summary the tests go on to the video that triples the total, the rating
 * prompt, or one of the ways out, which switches the scene and takes the window with it. The pause
 * window is tested in the same scene.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/EndWindows.h"
#include "content/LevelHud.h"
#include "content/UiObject.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "game/core/LevelDataClass.h"
#include "game/core/LevelLoader.h"
#include "game/ui/hud/UILevelTaskText.h"
#include "game/ui/hud/UITaskStatWidget.h"
#include "game/ui/windows/UIIngamePause.h"
#include "game/ui/windows/UIIngameWin.h"
#include "support/ButtonIn.h"
#include "support/QuickAds.h"
#include "support/RootObject.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

// The colour of a task line that was missed, and below it that of a line that was met.
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};

using testing_support::ButtonIn;
using testing_support::QuickAds;

// A level scene's end windows, built by the content's builders, over a root object whose level 1 has
// two tasks; the ad network fills every request.
struct LevelEnd {
    // The viewer decides whether a video started in the test is watched to its end or closed
    // early. The videos last four seconds.
    explicit LevelEnd(engine::AdViewerBehaviour viewer = engine::AdViewerBehaviour::WatchToEnd)
        : world({}, 1, QuickAds(viewer, 1.0, 4)) {
        world.runtime.settings().SetString("ad_app_key", "3f0c7f77762d6354f62bc159086e8ed291877e8ec9f44a9e");
        // The ways out switch to these two scenes. Empty builders are enough, since the tests read
        // just the name of the active scene.
        for (const char* scene : {"LoadingScene", "MenuMap"}) world.runtime.scenes().Register(scene, [] {});
        // After the type come three targets and then three rewards, each in the order normal,
        // hard1, hard2. On hard1, for example, 14 buildings pay 200.
        data.levels[1].tasks = {{LevelTaskType::Buildings, 10, 14, 18, 100, 200, 300},
                                {LevelTaskType::Cars, 5, 7, 9, 50, 60, 70}};
        data.levels[1].enemiesTaskReward = 200;
        data.levels[1].enemiesTaskRewardHM1 = 300;
        data.levels[1].enemiesTaskRewardHM2 = 400;
        data.levels[1].allTasksReward = 500;
        data.levels[1].allTasksRewardHM1 = 750;
        data.levels[1].allTasksRewardHM2 = 1000;
        // The level data must be complete before this call, as the root object is made from it.
        // The frame that follows starts the managers whose instances are fetched next.
        testing_support::MakeRootObject(data);
        world.Frame();
        levels = LevelManager::Instance();
        record = PersistentDataManager::Instance();
        ads = AdManager::Instance();
        // Starting from zero makes the coins in the record equal to what the summary paid.
        record->coinCount = 0;
        // A way out shows an interstitial from a won level, never from a lost one.
        ads->interstitialOnLevelWon = 1;
        // These are chances, so 1 makes the interstitial certain and 0 rules it out. The log then
        // shows which of the two was used.
        ads->interstitialOnLevelLost = 0;
        {
            engine::World::BuildScope scope(engine::World::Current());
            engine::GameObject* canvas = UiObject("Canvas", nullptr);
            engine::GameObject* safeArea = UiObject("SafeArea", canvas);
            windows = BuildEndWindows(canvas, UiObject("HUD", safeArea), BuildTaskDisplay(safeArea));
        }
        window = windows.result;
        // Mode and enemy counts are static and outlive a scene, so each new LevelEnd sets them
        // again. The default is a won level: all three enemies down.
        Level(1, LevelModeEnum::normal);
        Enemies(3, 3);
    }

    void Level(int index, LevelModeEnum mode) {
        levels->currentLevel = index;
        LevelDataClass::levelMode = mode;
    }
    // The level counts as won when both numbers are equal, whatever the tasks say.
    void Enemies(int destroyed, int count) {
        LevelDataClass::enemiesDestroyed = destroyed;
        LevelDataClass::enemiesCount = count;
    }
    // The counters are indexed by the task type's numeric value.
    void Counted(LevelTaskType type, int count) { levels->stats[static_cast<size_t>(type)] = count; }
    // Both tasks of level 1 met in every mode.
    void AllTasksMet() {
        // 20 buildings and 10 cars lie above the highest targets, 18 and 9 on hard2.
        Counted(LevelTaskType::Buildings, 20);
        Counted(LevelTaskType::Cars, 10);
    }
    // Both monsters unlocked and 15 stars from another level: the rate-us prompt may come.
    void EligibleForRateUs() {
        record->persistentMonsterData[1].unlocked = true;
        PersistentLevelData& other = record->levelData[2];
        // Three lists of five stars make the 15. They belong to level 2, so the stars of level 1
        // start out empty.
        other.starsEarned = other.starsEarnedHM1 = other.starsEarnedHM2 = std::vector<bool>(5, true);
    }
    // Past the ad manager's set-up: a rewarded video and an interstitial are loaded.
    void AdsReady() { world.Run(31.5); }

    // Includes rows that are switched off. The level's tasks come first in their own order, and
    // the row for the enemies is last.
    std::vector<UITaskStatWidget*> Rows() const {
        return window->tasksContainer->GetComponentsInChildren<UITaskStatWidget>(true);
    }
    // Gives null when no event of that name was sent.
    const engine::AnalyticsEvent* LevelEndEvent(const std::string& name) const {
        return world.analytics->Last(name);
    }
    // The event must carry the parameter, and as a 32-bit integer, since any other type makes the
    // get throw.
    static int32_t Int(const engine::AnalyticsEvent& event, const char* param) {
        return std::get<int32_t>(*event.Find(param));
    }
    // Real time passes while the window holds the game.
    void WaitVideo() { world.Run(6); }

    // Declared first and so destroyed last: the references and pointers below go before the world
    // they point into.
    testing_support::TestWorld world;
    testing_support::RootData data;
    LevelManager* levels = nullptr;
    PersistentDataManager* record = nullptr;
    AdManager* ads = nullptr;
    LevelEndWindows windows;
    engine::Ref<UIIngameWin> window;  // gone once a way out has switched the scene
};

TEST(UIIngameWinTest, EachModePaysItsColumnAndStarsItsOwnList) {
    struct Case {
        LevelModeEnum mode;
        int radiation;
        int expectedTotal;
    };
    // The sums are first task, second task, enemies, all-tasks bonus and radiation, which gives
    // 857, 1310 and 1773. Written out like this, a reward taken from the wrong mode's column can
    // be recognised from the total.
    const Case cases[] = {
        {LevelModeEnum::normal, 7, 100 + 50 + 200 + 500 + 7},
        {LevelModeEnum::hard1, 0, 200 + 60 + 300 + 750},
        {LevelModeEnum::hard2, 3, 300 + 70 + 400 + 1000 + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.mode));
        // A new scene for each mode, so that stars from the case before can't fill another mode's
        // list.
        LevelEnd end;
        end.Level(1, c.mode);
        end.AllTasksMet();
        LevelDataClass::radCollected = c.radiation;
        end.window->OnInit();

        EXPECT_TRUE(end.window->IsActive());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_EQ(end.window->totalText->text, "Total: " + std::to_string(c.expectedTotal));
        EXPECT_EQ(end.record->coinCount, c.expectedTotal);
        const PersistentLevelData& stars = end.record->levelData[1];
        // The lists have five places and the level two tasks, so the places after the second stay
        // false.
        const std::vector<bool> both{true, true, false, false, false}, none(5, false);
        EXPECT_EQ(stars.starsEarned, c.mode == LevelModeEnum::normal ? both : none);
        EXPECT_EQ(stars.starsEarnedHM1, c.mode == LevelModeEnum::hard1 ? both : none);
        EXPECT_EQ(stars.starsEarnedHM2, c.mode == LevelModeEnum::hard2 ? both : none);
        // The three flags add up to 1 if exactly one mode got its enemy star.
        EXPECT_EQ(stars.enemyStarEarned + stars.enemyStarEarnedHM1 + stars.enemyStarEarnedHM2, 1);
        // Stars and currency reached the file together.
        const auto text = engine::Files::ReadAllText(end.record->fileName());
        ASSERT_TRUE(text);
        EXPECT_NE(text->find("\"coinCount\":" + std::to_string(c.expectedTotal)), std::string::npos);

        const engine::AnalyticsEvent* event = end.LevelEndEvent("level1_end");
        ASSERT_NE(event, nullptr);
        ASSERT_EQ(event->params.size(), 4u);
        EXPECT_EQ(event->params[0].name, "reward");
        EXPECT_EQ(LevelEnd::Int(*event, "reward"), c.expectedTotal);
        EXPECT_EQ(event->params[1].name, "time");
        EXPECT_EQ(LevelEnd::Int(*event, "upgrades"), 0);
        // Two task stars and the one for the enemies.
        EXPECT_EQ(LevelEnd::Int(*event, "stars"), 3);
    }
}

TEST(UIIngameWinTest, RowsNameTheTaskAndShowWhatWasMet) {
    LevelEnd end;
    // Two speed levels and one refill level make the 3 upgrades that the event reports at the end
    // of this test.
    end.record->vorganStats.speedLevel = 2;
    end.record->vorganStats.hpRefillLevel = 1;
    // 12 buildings pass the target of 10, while 4 cars fall short of 5. One row is met and one
    // missed, and the missed one costs the bonus.
    end.Counted(LevelTaskType::Buildings, 12);
    end.Counted(LevelTaskType::Cars, 4);
    end.Enemies(3, 3);
    end.window->OnInit();

    const auto rows = end.Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->taskText->text, "Crash 10 Buildings");
    EXPECT_EQ(rows[0]->taskText->color, kGreen);
    EXPECT_EQ(rows[0]->incomeText->text, " 100");
    EXPECT_TRUE(rows[0]->doneImage->activeSelf());
    EXPECT_FALSE(rows[0]->failedImage->activeSelf());
    EXPECT_EQ(rows[0]->imgTask->sprite->name, "IcoTaskBuildings");
    EXPECT_EQ(rows[1]->taskText->text, "Crash 5 Cars");
    EXPECT_EQ(rows[1]->taskText->color, kRed);
    EXPECT_EQ(rows[1]->incomeText->text, " 0");
    EXPECT_FALSE(rows[1]->doneImage->activeSelf());
    EXPECT_TRUE(rows[1]->failedImage->activeSelf());
    EXPECT_FALSE(rows[1]->starImage->activeSelf());
    EXPECT_EQ(rows[2]->taskText->text, "Eliminate 3 enemies");
    EXPECT_EQ(rows[2]->incomeText->text, " 200");
    EXPECT_EQ(rows[2]->imgTask->sprite->name, "IcoTaskEnemies");
    EXPECT_EQ(end.window->bonusText->text, "All tasks complete bonus: 0");
    EXPECT_EQ(end.window->radCollectedText->text, "Radiation collected: 0");
    // 100 for the buildings and 200 for the enemies. The cars and the bonus add nothing.
    EXPECT_EQ(end.window->totalText->text, "Total: 300");
    EXPECT_FALSE(end.window->totalX2Text->activeSelf());
    // The members are called x2, but the window multiplies by three, and the captions must say so.
    EXPECT_EQ(end.window->x2Multiplier->GetComponentInChildren<engine::Text>(true)->text, "X3");
    EXPECT_EQ(end.window->x2Button->GetComponentInChildren<engine::Text>(true)->text, "x3 income");
    EXPECT_EQ(LevelEnd::Int(*end.LevelEndEvent("level1_end"), "upgrades"), 3);
}

TEST(UIIngameWinTest, OneEnemyLeftMeansNoBonusTheLoseFrameAndTheLostLevelsChance) {
    for (const bool lastEnemyDown : {false, true}) {
        SCOPED_TRACE(lastEnemyDown ? "every enemy down" : "one enemy left");
        LevelEnd end;
        end.AllTasksMet();
        // Both tasks are met in either case, so the single enemy alone decides about bonus, frame,
        // star and interstitial.
        end.Enemies(lastEnemyDown ? 3 : 2, 3);
        // The ads must be loaded before the summary opens, because their set-up doesn't advance
        // while the window holds the game.
        end.AdsReady();
        engine::LogCapture log;
        end.window->OnInit();
        EXPECT_EQ(end.window->bonusText->text,
                  std::string("All tasks complete bonus: ") + (lastEnemyDown ? "500" : "0"));
        EXPECT_EQ(end.window->frameWin->activeSelf(), lastEnemyDown);
        EXPECT_EQ(end.window->frameLose->activeSelf(), !lastEnemyDown);
        EXPECT_EQ(end.record->levelData[1].enemyStarEarned, lastEnemyDown);
        end.window->LevelEnd();
        EXPECT_EQ(log.Contains("Show Interstitial"), lastEnemyDown);
    }
}

TEST(UIIngameWinTest, FreePlayGoesStraightToTheMapWithTheLostLevelsChance) {
    LevelEnd end;
    end.AdsReady();
    end.Level(1, LevelModeEnum::free);
    end.AllTasksMet();
    engine::LogCapture log;
    // In free play this call opens no summary: nothing is paid and no event is sent. The scene
    // switch takes effect in the next frame.
    end.window->OnInit();
    EXPECT_FALSE(end.window->IsActive());
    end.world.Frame();
    EXPECT_EQ(end.world.runtime.scenes().activeSceneName(), "MenuMap");
    EXPECT_EQ(end.record->coinCount, 0);
    EXPECT_EQ(end.world.analytics->Count("level1_end"), 0);
    EXPECT_FALSE(log.Contains("Show Interstitial"));
}

TEST(UIIngameWinTest, ANothingTotalLeavesTheX3ButtonShownButNotInteractable) {
    LevelEnd end;
    end.AdsReady();
    // No task counted and the one enemy still standing, so there is nothing to pay and nothing to
    // triple.
    end.Enemies(0, 1);
    end.window->OnInit();
    EXPECT_EQ(end.window->totalText->text, "Total: 0");
    EXPECT_NE(end.window->totalText->color, kGreen);
    EXPECT_TRUE(end.window->x2Button->gameObject()->activeSelf());
    EXPECT_FALSE(end.window->x2Button->interactable);
    // A click on a button that isn't interactable must not get as far as the event.
    end.window->x2Button->Click();
    EXPECT_EQ(end.world.analytics->Count("rewarded_x2_button_clicked"), 0);
}

TEST(UIIngameWinTest, MoreThanTwentyRadiationMayAskForARatingAndKeepsTheInterstitialAway) {
    // The two values on either side of the limit: 20 isn't enough, 21 is.
    for (const int radiation : {20, 21}) {
        SCOPED_TRACE(radiation);
        LevelEnd end;
        // The other conditions for the prompt are met, which leaves the radiation to decide.
        end.EligibleForRateUs();
        end.AdsReady();
        LevelDataClass::radCollected = radiation;
        engine::LogCapture log;
        end.window->OnInit();
        const bool asked = radiation > 20;
        EXPECT_EQ(end.window->windowRateUS->activeSelf(), asked);
        EXPECT_EQ(end.world.analytics->Count("rate_us"), asked ? 1 : 0);
        EXPECT_EQ(end.record->askedRateUs, asked);
        EXPECT_EQ(end.record->askedRateUsCount, asked ? 1 : 0);
        // An interstitial is certain for a won level, so its absence can come only from the prompt
        // shown before.
        end.window->LevelEnd();
        EXPECT_EQ(log.Contains("Interstitial skipped"), asked);
        EXPECT_EQ(log.Contains("Show Interstitial"), !asked);
        if (asked) {
            // The event carries the number of earlier prompts, so the first one sends 0 although
            // the record already says 1.
            EXPECT_EQ(LevelEnd::Int(*end.world.analytics->Last("rate_us"), "times_asked"), 0);
        }
    }
}

TEST(UIIngameWinTest, TheRatingPromptsAnswers) {
    LevelEnd end;
    end.EligibleForRateUs();
    LevelDataClass::radCollected = 30;
    end.window->OnInit();
    engine::LogCapture log;
    end.window->OnClickNoThanks();
    EXPECT_FALSE(end.window->windowRateUS->activeSelf());
    // Declining clears the flag but keeps the count, so the number of prompts so far isn't lost.
    EXPECT_FALSE(end.record->askedRateUs);  // it may come back at the next threshold
    EXPECT_EQ(end.record->askedRateUsCount, 1);
    // The first answer closed the prompt, so it is shown again for the second one.
    end.window->ShowRateUs();
    end.window->OnClickRateUs();
    EXPECT_TRUE(log.Contains("Open URL: market://details?id=" + engine::Application::identifier()));
    EXPECT_FALSE(end.window->windowRateUS->activeSelf());
}

TEST(UIIngameWinTest, TheFirstLevelsRadiationTaskIsCompletingTheLevel) {
    struct Case {
        LevelModeEnum mode;
        const char* line;
        bool met;
    };
    // The radiation target is 20 on normal and 30 on hard1. On normal the first level's task is
    // met by finishing the level, while on hard1 the amount counts and isn't reached.
    for (const Case& c : {Case{LevelModeEnum::normal, "Complete level", true},
                          Case{LevelModeEnum::hard1, "Collect 30 Radiation", false}}) {
        SCOPED_TRACE(ToString(c.mode));
        LevelEnd end;
        // The tasks are replaced after the scene is built, which works because the summary reads
        // them in OnInit.
        end.levels->levels[0].tasks = {{LevelTaskType::Radiation, 20, 30, 40, 40, 50, 60}};
        end.Level(0, c.mode);
        end.window->OnInit();
        const auto rows = end.Rows();
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0]->taskText->text, c.line);
        EXPECT_EQ(rows[0]->doneImage->activeSelf(), c.met);
        // Each mode keeps its own star list, so the flag is read from the list of the mode just
        // played.
        EXPECT_EQ(StarFlag(c.mode == LevelModeEnum::normal ? end.record->levelData[0].starsEarned
                                                           : end.record->levelData[0].starsEarnedHM1,
                           0),
                  c.met);
        // Analytics count levels from zero.
        EXPECT_EQ(end.world.analytics->Count("level0_end"), 1);
    }
}

TEST(UIIngameWinTest, AStarEarnedInAnEarlierPlayStillShows) {
    LevelEnd end;
    // Set by hand as an earlier play would have left them: the first task's star and the enemy
    // star.
    end.record->levelData[1].starsEarned[0] = true;
    end.record->levelData[1].enemyStarEarned = true;
    end.Enemies(0, 2);
    end.window->OnInit();
    const auto rows = end.Rows();
    ASSERT_EQ(rows.size(), 3u);
    // The star shows what was earned at some time, the income and the failed mark what happened in
    // this play. The first row therefore has a star, a failed mark and no income.
    EXPECT_EQ(rows[0]->incomeText->text, " 0");
    EXPECT_TRUE(rows[0]->failedImage->activeSelf());
    EXPECT_TRUE(rows[0]->starImage->activeSelf());
    EXPECT_FALSE(rows[1]->starImage->activeSelf());
    EXPECT_TRUE(rows[2]->starImage->activeSelf());
    EXPECT_TRUE(end.record->levelData[1].enemyStarEarned);  // never cleared
}

TEST(UIIngameWinTest, AStarListFromAnOldFileGrowsToTheTask) {
    LevelEnd end;
    // An empty list has no place for either star. The summary must extend it before writing, and
    // only as far as the last task: two places, not five.
    end.record->levelData[1].starsEarned = {};
    end.AllTasksMet();
    end.window->OnInit();
    EXPECT_EQ(end.record->levelData[1].starsEarned, (std::vector<bool>{true, true}));
    const auto rows = end.Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[1]->starImage->activeSelf());
}

TEST(UIIngameWinTest, TheSummaryPaysOnceWhenOpenedTwice) {
    LevelEnd end;
    end.AllTasksMet();
    end.window->OnInit();
    const int32_t paid = end.record->coinCount;
    // The second call fills the window again, but it must not pay, send the event or add rows to
    // those already there.
    end.window->OnInit();
    EXPECT_EQ(end.record->coinCount, paid);
    EXPECT_EQ(end.Rows().size(), 3u);
    EXPECT_EQ(end.world.analytics->Count("level1_end"), 1);
}

TEST(UIIngameWinTest, AWatchedVideoTriplesTheTotalAndSkipsTheNextInterstitial) {
    struct Case {
        engine::AdViewerBehaviour viewer;
        int multiple;
    };
    for (const Case& c :
         {Case{engine::AdViewerBehaviour::WatchToEnd, 3}, Case{engine::AdViewerBehaviour::CloseEarly, 1}}) {
        SCOPED_TRACE(engine::ToString(c.viewer));
        LevelEnd end(c.viewer);
        end.AllTasksMet();
        end.AdsReady();
        // Opening the summary has already paid the plain total. The video adds twice that amount
        // on top: without radiation 850 is paid first, then 1700, which makes 2550.
        end.window->OnInit();
        const int32_t total = end.record->coinCount;
        ASSERT_GT(total, 0);
        engine::LogCapture log;
        end.window->x2Button->Click();
        // Switched off at the click, so a second tap can't start another video for the same total.
        EXPECT_FALSE(end.window->x2Button->interactable);
        EXPECT_EQ(end.world.analytics->Count("rewarded_x2_displayed"), 1);
        end.WaitVideo();
        EXPECT_EQ(end.record->coinCount, total * c.multiple);
        EXPECT_EQ(end.window->totalX2Text->activeSelf(), c.multiple == 3);
        EXPECT_EQ(end.window->totalText->text, "Total: " + std::to_string(total * c.multiple));
        EXPECT_TRUE(log.Contains("ShowX2Text waiting done"));
        // A finished video reported once more pays nothing more.
        AdManager::onRewardedVideoFinishedCallback.Invoke();
        // Holds for both viewers: the repeated report adds nothing after a watched video, and an
        // early close isn't turned into a reward by it.
        EXPECT_EQ(end.record->coinCount, total * c.multiple);
        end.window->OnContinue();
        // A player who watched the video is spared the interstitial on the way out. One who closed
        // it early gets it as usual.
        EXPECT_EQ(log.Contains("Interstitial skipped"), c.multiple == 3);
        EXPECT_EQ(log.Contains("Show Interstitial"), c.multiple == 1);
    }
}

TEST(UIIngameWinTest, AVideoEndingAfterTheWindowIsGoneChangesNothing) {
    LevelEnd end;
    end.AllTasksMet();
    end.AdsReady();
    end.window->OnInit();
    const int32_t total = end.record->coinCount;
    end.window->x2Button->Click();
    end.window->LevelEnd();  // the scene goes while the network still plays the video
    end.world.Frame();
    // The reference turns false once the scene switch has destroyed the window. Only then does the
    // wait test what the end of the video does without it.
    ASSERT_FALSE(end.window);
    end.WaitVideo();
    EXPECT_EQ(end.record->coinCount, total);
}

TEST(UIIngameWinTest, WithoutALoadedVideoTheButtonWaitsOnRealTime) {
    LevelEnd end;
    end.AllTasksMet();
    // Long enough for the network to start, but far from the 31.5 seconds after which videos are
    // loaded.
    end.world.Run(1.5);    // the network is set up but not yet asked for a video
    end.window->OnInit();  // and the set-up stands still behind the window
    end.window->x2Button->Click();
    EXPECT_EQ(end.world.analytics->Count("rewarded_x2_not_loaded"), 1);
    // The same text object serves for both captions, so the pointer taken here also sees the later
    // change.
    const engine::Text* caption = end.window->x2Button->GetComponentInChildren<engine::Text>(true);
    EXPECT_EQ(caption->text, "Loading Ads...");
    // Time alone doesn't free the button. It comes back after a video has been requested and has
    // arrived, although the game itself is held all the while.
    end.world.Run(3);
    EXPECT_FALSE(end.window->x2Button->interactable);
    end.world.runtime.ads().Cache(engine::kAdRewardedVideo);
    end.world.Run(1.2);
    EXPECT_TRUE(end.window->x2Button->interactable);
    EXPECT_EQ(caption->text, "x3 income");
    // A finished video the window did not ask for pays nothing.
    const int32_t coins = end.record->coinCount;
    AdManager::onRewardedVideoFinishedCallback.Invoke();
    EXPECT_EQ(end.record->coinCount, coins);
}

TEST(UIIngameWinTest, TheWaysOutLoadTheirLevelOrTheMap) {
    struct Case {
        const char* name;
        void (UIIngameEnd::*wayOut)();
        const char* scene;
        const char* levelToLoad;
    };
    // The current level is 1, so a restart loads Level1 and continuing loads Level2, both by way
    // of the loading scene. Going to the map leaves no level to load.
    const Case cases[] = {{"restart", &UIIngameEnd::LevelRestart, "LoadingScene", "Level1"},
                          {"next", &UIIngameEnd::OnContinue, "LoadingScene", "Level2"},
                          {"map", &UIIngameEnd::LevelEnd, "MenuMap", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelEnd end;
        end.window->OnInit();
        (end.window.get()->*c.wayOut)();
        // The switch happens in the next frame. After it the window is gone, so the checks below
        // use the world, the loader and the record.
        end.world.Frame();
        EXPECT_EQ(end.world.runtime.scenes().activeSceneName(), c.scene);
        EXPECT_EQ(LevelLoader::levelToLoad, c.levelToLoad);
        // Continuing is the one way out that unlocks the next level.
        EXPECT_EQ(end.record->levelData[2].unlocked, std::string(c.name) == "next");
    }
}

}  // namespace

namespace {

TEST(UIIngamePauseTest, ThePauseButtonHoldsTheGameAndItsButtonsResumeOrLeave) {
    LevelEnd end;
    // Held as a reference, which notices when its object is destroyed, because the restart below
    // takes the whole scene away.
    const engine::Ref<engine::GameObject> pause(end.windows.pause->gameObject());
    engine::GameObject* hud = engine::GameObject::Find("HUD");
    ASSERT_NE(hud, nullptr);
    hud->FindChild("PauseButton")->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ButtonIn(pause.get(), "ButtonResume")->Click();
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // Paused a second time, since resuming closed the window and the restart must work from a held
    // game.
    hud->FindChild("PauseButton")->GetComponent<engine::Button>()->Click();
    ButtonIn(pause.get(), "ButtonRestart")->Click();
    end.world.Frame();
    EXPECT_EQ(end.world.runtime.scenes().activeSceneName(), "LoadingScene");
    EXPECT_EQ(LevelLoader::levelToLoad, "Level1");
}

}  // namespace
