/*
 * Plays whole level countdowns in simulated time and reads the results off the label, the panel,
 * the windows and the analytics. The root object comes first, then the level number and mode are
 * chosen, and BuildLevel makes the scene that depends on them. From there the timer drives
 * everything: it ticks once a second, turns to counting enemies when time is up, and opens the won
 * window when none are left. Crashes are reported to the level manager, and their effect on the
 * label shows at the next tick.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataClass.h"
#include "game/core/UITimerController.h"
#include "game/enemies/EnemySpawnPoint.h"
#include "game/ui/hud/UILevelTaskText.h"
#include "game/ui/windows/UIIngameWin.h"
#include "support/RootObject.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

// A level scene's countdown: the panel, the label with its timer, the won window, the task text.
class CountdownTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.levels[1].levelTime = 120;
        data.levels[1].tasks = {{LevelTaskType::Buildings, 2, 3, 4}};
        data.timerUpgrade = {{30, 60}, {100}};
        testing_support::MakeRootObject(data);
        world.Frame();
        levels = LevelManager::Instance();
        levels->currentLevel = 1;
        // The mode is static and not part of the world, so it is set here for each test instead of
        // being taken over from the one before.
        LevelDataClass::levelMode = LevelModeEnum::normal;
    }

    void BuildLevel(int enemies) {
        // Built under a scope, as a scene is, so the timer can be added before the window and the
        // task text that it refers to exist.
        engine::World::BuildScope scope(engine::World::Current());
        engine::GameObject* points = engine::GameObject::Create("EnemySpawnPoints");
        for (int i = 0; i < enemies; ++i)
            engine::GameObject::Create("Point", points)->AddComponent<EnemySpawnPoint>();
        panel = engine::GameObject::Create("TimerPanel");
        group = panel->AddComponent<engine::CanvasGroup>();
        auto* animator = panel->AddComponent<engine::Animator>();
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->layers.push_back({"Base Layer", {{"Timer_Idle", 1}, {"Timer_Blink", 1}}, ""});
        animator->SetController(controller);
        engine::GameObject* label = engine::GameObject::Create("Timer", panel);
        text = label->AddComponent<engine::Text>();
        timer = label->AddComponent<UITimerController>();
        engine::GameObject* windowObject = engine::GameObject::Create("WindowWin");
        window = windowObject->AddComponent<UIIngameWin>();
        // Starts hidden, so finding it active later means that the timer opened it.
        windowObject->SetActive(false);
        taskText = engine::GameObject::Create("TaskText")->AddComponent<UILevelTaskText>();
        timer->uiIngameWin = window;
        timer->uiLevelTask = taskText;
    }

    int Events(const char* name) const { return world.analytics->Count(name); }

    testing_support::TestWorld world;
    testing_support::RootData data;
    LevelManager* levels = nullptr;
    engine::GameObject* panel = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Text* text = nullptr;
    UITimerController* timer = nullptr;
    UIIngameWin* window = nullptr;
    UILevelTaskText* taskText = nullptr;
};

TEST(CountdownLabelTest, MinutesAndSecondsThenEnemies) {
    testing_support::TestWorld world;
    // Seconds are cut off, not rounded: 125.7 is 2 minutes and 5.7 seconds, shown as 02:05.
    // Minutes run past 59 without turning into hours, and half a second still counts as time left.
    const std::pair<float, const char*> cases[] = {
        {125.7f, "02:05"}, {3600, "60:00"}, {59.99f, "00:59"}, {0.5f, "00:00"}};
    for (auto [time, label] : cases) EXPECT_EQ(UITimerController::LabelFor(time), label) << time;
    LevelDataClass::enemiesDestroyed = 3;
    LevelDataClass::enemiesCount = 7;
    // Zero or less means that time is up, and the label changes from the clock to enemies
    // destroyed out of the total.
    EXPECT_EQ(UITimerController::LabelFor(0), "3 / 7");
    EXPECT_EQ(UITimerController::LabelFor(-4), "3 / 7");
}

TEST_F(CountdownTest, CountsDownWithTheUpgradeThenHurriesThenTurnsToTheEnemies) {
    BuildLevel(2);
    world.Frame();
    EXPECT_EQ(text->text, "02:30");  // 120 s and the 30 s upgrade
    EXPECT_EQ(LevelDataClass::enemiesCount, 2);
    // This stops at 128.5 s, between two ticks. The last tick was at 128 s with 22 s left, so the
    // label still says 00:22 although 21.5 s remain. The tick at 129 s then brings 00:21 and the
    // hurry colour.
    world.Run(150 - 21 - 0.5);
    EXPECT_EQ(text->text, "00:22");
    EXPECT_NE(text->color, timer->hurryColor);
    world.Run(1);
    EXPECT_EQ(text->text, "00:21");
    EXPECT_EQ(text->color, timer->hurryColor);
    EXPECT_EQ(panel->GetComponent<engine::Animator>()->CurrentStateName(), "Timer_Blink");

    // The level asks for two buildings in this mode, so a single one leaves the task unfinished
    // when time runs out.
    levels->OnCrashed(LevelTaskType::Buildings);  // still counted
    world.Run(21);
    EXPECT_EQ(text->text, "0 / 2");
    EXPECT_TRUE(taskText->showingEnemiesTask());
    EXPECT_EQ(panel->GetComponent<engine::Animator>()->CurrentStateName(), "Timer_Idle");
    EXPECT_EQ(Events("level_tasks_not_finished"), 1);
    EXPECT_EQ(std::get<int32_t>(*world.analytics->Last("level_tasks_not_finished")->Find("level")), 1);

    // If this one counted, the statistic would reach the two buildings asked for. Enemies are
    // still counted after the time is up, as the label shows a tick later.
    levels->OnCrashed(LevelTaskType::Buildings);  // time is up: no longer counted
    levels->OnCrashed(LevelTaskType::Enemies);
    EXPECT_EQ(levels->stats[1], 1);
    world.Run(1.0);
    EXPECT_EQ(text->text, "1 / 2");
    EXPECT_FALSE(window->IsActive());

    levels->OnCrashed(LevelTaskType::Enemies);
    world.Run(1.0);
    EXPECT_TRUE(window->IsActive());
    EXPECT_FALSE(GameManager::gm->pauseMode);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);  // the window holds the game
    // Winning through the enemies must not report the unfinished tasks a second time.
    EXPECT_EQ(Events("level_tasks_not_finished"), 1);
}

TEST_F(CountdownTest, ALevelWithoutEnemiesIsWonOnTheFirstTickAfterTimeUp) {
    levels->levels[1].levelTime = 5;
    BuildLevel(0);
    // Cleared after the level is built but before its first frame, which is early enough. With the
    // upgrade of 30 s the countdown would last 35 s and the run of 5.5 s would end too soon.
    UpgradesManager::instance->timerUpgrade = {};
    world.Run(5.5);
    EXPECT_TRUE(window->IsActive());
    EXPECT_EQ(text->text, "0 / 0");
}

TEST_F(CountdownTest, RelaxedFirstLevelHidesTheCountdownUntilTheTasksAreDone) {
    // Level 0 in normal mode is what makes the game relaxed. It has to be chosen before the level
    // is built.
    levels->currentLevel = 0;
    levels->levels[0].tasks = {{LevelTaskType::Cars, 1, 1, 1}};
    BuildLevel(1);
    world.Run(10);
    // The panel is made invisible and lets clicks through, but it stays in the scene, because the
    // timer on it must go on ticking to notice that the tasks are done.
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    world.Run(400);  // never runs out, never hurries
    EXPECT_NE(text->color, timer->hurryColor);
    EXPECT_EQ(Events("level_tasks_done"), 0);
    levels->OnCrashed(LevelTaskType::Cars);
    // Just over one second, so exactly one tick is sure to fall in it. The label goes straight to
    // the enemies without showing any time.
    world.Run(1.01);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(text->text, "0 / 1");
    EXPECT_EQ(Events("level_tasks_done"), 1);
}

TEST_F(CountdownTest, FreeModeRemovesTheCountdownAtTheFirstTick) {
    LevelDataClass::levelMode = LevelModeEnum::free;
    BuildLevel(1);
    // The panel takes its children with it, so after the first frame the pointers panel, group,
    // text and timer must not be used.
    engine::Ref<engine::GameObject> panelRef(panel);
    world.Frame();
    EXPECT_FALSE(panelRef);
    EXPECT_FALSE(taskText->gameObject()->activeSelf());
    levels->OnCrashed(LevelTaskType::Cars);
    EXPECT_EQ(levels->stats[2], 1);  // the whole level counts
    world.Run(400);
    EXPECT_EQ(Events("level_tasks_done") + Events("level_tasks_not_finished"), 0);
}

TEST_F(CountdownTest, APausedGameFreezesTheCountdown) {
    BuildLevel(1);
    // Half a second past a tick, so that small rounding in the frame times cannot move the label
    // by one.
    world.Run(10.5);
    const std::string before = text->text;
    engine::Time::SetTimeScale(0);
    world.Run(30);
    EXPECT_EQ(text->text, before);
}

TEST_F(CountdownTest, WithoutEndWindowsTheTimerNeverTicks) {
    // Captures from before the level is built, so the message is caught whenever it is logged.
    engine::LogCapture log;
    BuildLevel(1);
    timer->uiIngameWin = nullptr;
    // Longer than the 150 s that the level would last, yet the label is never written.
    world.Run(200);
    EXPECT_TRUE(log.Contains("Game Timer don't have ref to GUIIngameEnd"));
    EXPECT_EQ(text->text, "");
}

}  // namespace
