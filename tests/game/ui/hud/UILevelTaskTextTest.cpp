/*
 * Runs the level HUD's task display in a test world: crashes are reported through LevelManager,
 * and the results are read back from the built counters, the task line and the info window. A test
 * edits the scene's data first, then the save record through MakeRoot, then calls Build, because
 * each step works on what the one before it made. Level, mode and enemy count live in shared game
 * state rather than in the scene, so Build sets the level and mode for each HUD. Tests that loop
 * over cases make a new scene per case, so counts start from zero.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "content/LevelHud.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "game/core/LevelDataClass.h"
#include "game/ui/hud/BuildingsCounterWidget.h"
#include "game/ui/hud/UIInfoLabel.h"
#include "game/ui/hud/UIIngameController.h"
#include "game/ui/hud/UILevelTaskText.h"
#include "support/RootObject.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

constexpr engine::Color kDefaultColor{1, 1, 1, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};

// A level's HUD with its task display, built by the content's builders, on a root object whose two
// first levels ask for buildings, cars and radiation.
struct TaskDisplayScene {
    // Both levels get the same tasks. The three numbers are the targets for normal, hard1 and
    // hard2, so Buildings asks for 10, 14 or 18.
    TaskDisplayScene() {
        for (int level : {0, 1}) {
            data.levels[level].tasks = {{LevelTaskType::Buildings, 10, 14, 18},
                                        {LevelTaskType::Cars, 5, 7, 9},
                                        {LevelTaskType::Radiation, 20, 28, 36}};
        }
    }

    // The root object and a save record past the first play.
    PersistentDataManager& MakeRoot() {
        // Changes to the data belong before this call, since the root object is made from it here.
        testing_support::MakeRootObject(data);
        world.Frame();
        levels = LevelManager::Instance();
        record = PersistentDataManager::Instance();
        // This flag tells a later play from a first one; the time-up test clears it again to get a
        // new player's HUD.
        record->levelData[1].unlocked = true;
        return *record;
    }

    // The HUD for `level` in `mode`, changed by `change` before it wakes, then one frame.
    void Build(int level, LevelModeEnum mode, const std::function<void(UILevelTaskText&)>& change = {}) {
        // A test that called MakeRoot itself to edit the record keeps that root object and its
        // edits.
        if (!record) MakeRoot();
        // Level and mode must be in place before the frame below, in which the counters are set up
        // for them.
        levels->currentLevel = level;
        LevelDataClass::levelMode = mode;
        {
            // Nothing built inside the scope wakes until it closes, so the change can still alter
            // counters and icons before the display first reads them.
            engine::World::BuildScope scope(engine::World::Current());
            engine::GameObject* canvas = engine::GameObject::Create("Canvas");
            engine::GameObject* safeArea = engine::GameObject::Create("SafeArea", canvas);
            hud = BuildLevelHud(canvas, safeArea);
            display = BuildTaskDisplay(safeArea);
            if (change) change(*display);
        }
        world.Frame();
    }

    // Reports the crashes one by one, so the display hears of each count on the way and not only
    // of the last.
    void Crash(LevelTaskType type, int times) {
        for (int i = 0; i < times; ++i) levels->OnCrashed(type);
    }

    // The slot is the task's index in the level's list. There is no range check, so a test that
    // shortens the counters must stay below their new size.
    BuildingsCounterWidget& Counter(int slot) const { return *display->counters[slot]; }
    // Looks at the counter's own switch only; a hidden parent does not change the answer.
    bool Shown(int slot) const { return Counter(slot).gameObject()->activeSelf(); }
    bool Star(int slot) const { return Counter(slot).imgStar->activeSelf(); }
    const std::string& Progress(int slot) const { return Counter(slot).raizedCounter->text; }
    engine::Color ProgressColor(int slot) const { return Counter(slot).raizedCounter->color; }
    std::string Blinking(int slot) const { return Counter(slot).anim->CurrentStateName(); }
    const std::string& Line() const { return display->tasksText->text; }
    bool LineShown() const { return display->tasksText->gameObject()->activeSelf(); }
    std::string LineState() const {
        return display->tasksText->GetComponent<engine::Animator>()->CurrentStateName();
    }
    bool InfoShown() const { return hud->windowInfo->gameObject()->activeSelf(); }

    // Declared first, so it is built before the other members and destroyed after them. The
    // pointers below own nothing and are good only while their objects live in this world.
    testing_support::TestWorld world;
    testing_support::RootData data;
    LevelManager* levels = nullptr;
    PersistentDataManager* record = nullptr;
    UIIngameController* hud = nullptr;
    UILevelTaskText* display = nullptr;
};

TEST(UILevelTaskTextTest, CountersCountAgainstTheModesTargetAndTurnGreenWithTheirStarWhenMet) {
    const std::tuple<LevelModeEnum, int, int> cases[] = {
        {LevelModeEnum::normal, 10, 5}, {LevelModeEnum::hard1, 14, 7}, {LevelModeEnum::hard2, 18, 9}};
    for (const auto& [mode, buildings, cars] : cases) {
        SCOPED_TRACE(ToString(mode));
        const std::string target = std::to_string(buildings);
        // A new scene for each mode starts the counts from zero again.
        TaskDisplayScene scene;
        scene.Build(1, mode);
        EXPECT_EQ(scene.display->txt->text, "Hit and Smash!");
        EXPECT_EQ(scene.Line(), "Crash " + target + " Buildings");
        // Three tasks fill the first three of five counters; the two left over must be hidden.
        for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(scene.Shown(slot), slot < 3) << slot;
        EXPECT_EQ(scene.Progress(0), "0/" + target);
        EXPECT_EQ(scene.Progress(1), "0/" + std::to_string(cars));

        scene.Crash(LevelTaskType::Buildings, 3);
        EXPECT_EQ(scene.Progress(0), "3/" + target);
        EXPECT_EQ(scene.ProgressColor(0), kDefaultColor);
        EXPECT_FALSE(scene.Star(0));
        // Three are counted already, so the remaining 7, 11 or 15 land exactly on the target of
        // 10, 14 or 18.
        scene.Crash(LevelTaskType::Buildings, buildings - 3);
        EXPECT_EQ(scene.Progress(0), target + "/" + target);
        EXPECT_EQ(scene.ProgressColor(0), kGreen);
        EXPECT_TRUE(scene.Star(0));
        EXPECT_FALSE(scene.Star(1));
        EXPECT_FALSE(scene.Star(1));
    }
}

// A star can come from the record or from meeting the target now, but green comes only from
// meeting the target. That is why the second task can show its star in normal play while its 0/5
// keeps the default colour.
TEST(UILevelTaskTextTest, AStarEarnedBeforeInThisModeShowsFromTheStartAndATargetOfZeroIsMetAtOnce) {
    // The record holds the second task's star in normal play only.
    const std::pair<LevelModeEnum, bool> cases[] = {
        {LevelModeEnum::normal, true}, {LevelModeEnum::hard1, false}, {LevelModeEnum::free, false}};
    for (const auto& [mode, shown] : cases) {
        SCOPED_TRACE(ToString(mode));
        TaskDisplayScene scene;
        // Only the hard1 target becomes zero; normal keeps 20 for the same task, so there its star
        // stays off.
        scene.data.levels[1].tasks[2].countHM1 = 0;
        scene.MakeRoot().levelData[1].starsEarned[1] = true;
        scene.Build(1, mode);
        EXPECT_EQ(scene.Star(1), shown);
        EXPECT_EQ(scene.ProgressColor(1), kDefaultColor);
        const bool zeroTarget = mode == LevelModeEnum::hard1;
        EXPECT_EQ(scene.Star(2), zeroTarget);
        EXPECT_EQ(scene.ProgressColor(2), zeroTarget ? kGreen : kDefaultColor);
    }
}

TEST(UILevelTaskTextTest, OnlyTheCounterOfTheCountedTaskBlinks) {
    TaskDisplayScene scene;
    scene.Build(1, LevelModeEnum::normal);
    EXPECT_EQ(scene.Blinking(0), "Idle");  // the set-up counts nothing
    scene.Crash(LevelTaskType::Cars, 1);
    EXPECT_EQ(scene.Blinking(1), "Blink");
    EXPECT_EQ(scene.Blinking(0), "Idle");
    EXPECT_EQ(scene.Blinking(2), "Idle");
    // One second is enough for the blink to play out and fall back to idle by itself.
    scene.world.Run(1);
    EXPECT_EQ(scene.Blinking(1), "Idle");
}

TEST(UILevelTaskTextTest, TheLineMovesOnWhenItsAnimationAsksAndStaysOnTheLast) {
    TaskDisplayScene scene;
    scene.Build(1, LevelModeEnum::normal);
    EXPECT_EQ(scene.Line(), "Crash 10 Buildings");
    // After 4.6 seconds the first stay is over and the second text is still coming in, which is
    // why its show state can be seen below.
    scene.world.Run(4.6);  // in, then a stay of four seconds
    EXPECT_EQ(scene.Line(), "Crash 5 Cars");
    EXPECT_EQ(scene.LineState(), "TextTaskNew_Show");
    scene.world.Run(4.5);
    EXPECT_EQ(scene.Line(), "Collect 20 Radiation");
    // Long enough for the animation to ask several more times with no task left.
    scene.world.Run(20);
    EXPECT_EQ(scene.Line(), "Collect 20 Radiation");
    // A direct request past the last task must leave the text alone too.
    scene.display->CheckNextTask();
    EXPECT_EQ(scene.Line(), "Collect 20 Radiation");
}

// The first counter is hidden only when all three hold: level 0, normal play and radiation as the
// first task. The other two cases each change one of these and keep the counter.
TEST(UILevelTaskTextTest, OnTheFirstLevelInNormalPlayARadiationTaskFirstIsLeftToTheLevel) {
    const std::tuple<int, LevelModeEnum, bool> cases[] = {
        {0, LevelModeEnum::normal, true},  // hidden, the line starts at the second task
        {0, LevelModeEnum::hard1, false},
        {1, LevelModeEnum::normal, false},
    };
    for (const auto& [level, mode, hidden] : cases) {
        SCOPED_TRACE(std::to_string(level) + " " + ToString(mode));
        TaskDisplayScene scene;
        scene.data.levels[level].tasks = {{LevelTaskType::Radiation, 20, 28, 36},
                                          {LevelTaskType::Cars, 5, 7, 9}};
        scene.Build(level, mode);
        EXPECT_EQ(scene.Shown(0), !hidden);
        EXPECT_TRUE(scene.Shown(1));
        EXPECT_EQ(scene.Line(),
                  hidden ? "Crash 5 Cars"
                         : (mode == LevelModeEnum::hard1 ? "Collect 28 Radiation" : "Collect 20 Radiation"));
        // Hiding takes away only the widget's display; its count runs on, so a hidden counter
        // still reads 1/20.
        scene.Crash(LevelTaskType::Radiation, 1);
        EXPECT_EQ(scene.Progress(0), "1/" + std::string(mode == LevelModeEnum::hard1 ? "28" : "20"));
    }
}

TEST(UILevelTaskTextTest, AtTimeUpTheLineNamesTheEnemiesTheCountersGoAndNothingMovesPastIt) {
    for (bool firstPlay : {false, true}) {
        SCOPED_TRACE(firstPlay ? "first play" : "later play");
        TaskDisplayScene scene;
        scene.MakeRoot().levelData[1].unlocked = !firstPlay;
        scene.Build(1, LevelModeEnum::normal);
        EXPECT_EQ(scene.LineShown(), !firstPlay);
        // Five seconds take a visible line past its first stay and on to the second task.
        scene.world.Run(5);
        EXPECT_EQ(scene.Line(),
                  firstPlay ? "Crash 10 Buildings" : "Crash 5 Cars");  // a new player's line waits

        // Set before the call below, which puts this number into the line.
        LevelDataClass::enemiesCount = 12;
        scene.display->ShowEnemiesTask();
        // Must hold on a first play as well, where the line was hidden until now.
        EXPECT_TRUE(scene.LineShown());
        EXPECT_EQ(scene.Line(), "Crash 12 enemies!");
        EXPECT_EQ(scene.LineState(), "TextTaskNew_Show");
        for (int slot = 0; slot < 5; ++slot) EXPECT_FALSE(scene.Shown(slot)) << slot;
        scene.world.Run(10);  // the animation still asks for the next task
        EXPECT_EQ(scene.Line(), "Crash 12 enemies!");
    }
}

TEST(UILevelTaskTextTest, TheEnemyAssaultIsAnnouncedOnceWhenTheLastTaskIsMetExceptInRelaxedPlay) {
    const std::tuple<int, LevelModeEnum, bool> cases[] = {
        {1, LevelModeEnum::normal, true},
        {0, LevelModeEnum::normal, false},  // relaxed: the countdown turns to the enemies by itself
        {0, LevelModeEnum::hard2, true},
    };
    for (const auto& [level, mode, announced] : cases) {
        SCOPED_TRACE(std::to_string(level) + " " + ToString(mode));
        TaskDisplayScene scene;
        scene.Build(level, mode);
        // Points into the scene's own data, so the task list must not grow or shrink while it is
        // used.
        const LevelTask* tasks = scene.data.levels[level].tasks.data();
        scene.Crash(LevelTaskType::Buildings, tasks[0].CountFor(mode));
        scene.Crash(LevelTaskType::Cars, tasks[1].CountFor(mode));
        // Stops one short of the last target, such as 19 of 20 in normal play, so the next single
        // crash is the one that completes the level's tasks.
        scene.Crash(LevelTaskType::Radiation, tasks[2].CountFor(mode) - 1);
        EXPECT_FALSE(scene.InfoShown());
        scene.Crash(LevelTaskType::Radiation, 1);
        EXPECT_EQ(scene.InfoShown(), announced);
        if (announced) {
            EXPECT_EQ(scene.hud->windowInfo->infoText->text, "Well Done!\nGet ready for enemy assault");
        }
        // Closed by hand so that a second announcement would be seen. The crash below takes
        // Buildings past its target, for example to 11 of 10, and must not bring the window back.
        scene.hud->windowInfo->Hide();
        scene.Crash(LevelTaskType::Buildings, 1);
        EXPECT_FALSE(scene.InfoShown());
    }
}

// Covers three gaps at once: an empty icon entry, an icon list too short for the type, and a task
// with no counter. Each is logged, and the tasks behind them still count towards the level's
// completion.
TEST(UILevelTaskTextTest, ATaskWithoutACounterOrAnIconLosesOnlyItsCounter) {
    TaskDisplayScene scene;
    scene.data.levels[1].tasks.push_back({LevelTaskType::GasStation, 2, 3, 4});
    // Must start before Build, since the messages come while the HUD is being set up.
    engine::LogCapture log;
    scene.Build(1, LevelModeEnum::normal, [](UILevelTaskText& display) {
        display.counters.resize(3);  // no counter for the gas stations
        display.taskImages[static_cast<size_t>(LevelTaskType::Cars)] = nullptr;
        display.taskImages.resize(static_cast<size_t>(LevelTaskType::Radiation));  // none from radiation on
    });
    EXPECT_TRUE(log.Contains("No task icon for Cars"));
    EXPECT_TRUE(log.Contains("No task icon for Radiation"));
    EXPECT_TRUE(log.Contains("No counter widget for task 3 (GasStation)"));
    EXPECT_TRUE(scene.Shown(0));
    EXPECT_FALSE(scene.Shown(1));
    EXPECT_FALSE(scene.Shown(2));

    for (LevelTaskType type : {LevelTaskType::Buildings, LevelTaskType::Cars, LevelTaskType::Radiation,
                               LevelTaskType::GasStation}) {
        // Thirty meets each normal target here: 10, 5, 20 and 2.
        scene.Crash(type, 30);
    }
    // The count is not capped at the target.
    EXPECT_EQ(scene.Progress(0), "30/10");
    // Shows that tasks without a visible counter were counted as met, since the announcement waits
    // for all four.
    EXPECT_TRUE(scene.InfoShown());
}

TEST(UILevelTaskTextTest, ADisabledOrDestroyedDisplayNoLongerListens) {
    TaskDisplayScene scene;
    scene.Build(1, LevelModeEnum::normal);
    scene.display->gameObject()->SetActive(false);
    scene.Crash(LevelTaskType::Buildings, 2);
    EXPECT_EQ(scene.Progress(0), "0/10");
    // The two crashes missed by the display were still counted by LevelManager, so the next one
    // brings the counter from 0 straight to 3.
    scene.display->gameObject()->SetActive(true);
    scene.Crash(LevelTaskType::Buildings, 1);
    EXPECT_EQ(scene.Progress(0), "3/10");

    engine::Destroy(scene.display->gameObject());
    // The destroyed object goes at the end of a frame, so its listener is checked only after one
    // has run.
    scene.world.Frame();
    scene.Crash(LevelTaskType::Buildings, 1);
    EXPECT_FALSE(LevelManager::onLevelStatsChanged.HasListeners());
}

}  // namespace
