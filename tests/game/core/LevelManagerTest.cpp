#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "game/core/LevelDataClass.h"
#include "game/core/LevelLoader.h"
#include "game/core/UITimerController.h"
#include "game/enemies/EnemySpawnPoint.h"
#include "support/RootObject.h"
#include "support/TestWorld.h"

using namespace Marnivo;
using testing_support::MakeRootObject;
using testing_support::RootData;

namespace {

class LevelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* scene : {"LoadingScene", "MenuMap"}) {
            world.runtime.scenes().Register(scene, [] {});
        }
        // The three numbers are the amounts for normal, hard1 and hard2. The second slot has
        // amounts but no task type, to show that such a slot is passed over.
        data.levels[0].tasks = {{LevelTaskType::Buildings, 10, 20, 30}, {LevelTaskType::None, 5, 5, 5}};
        MakeRootObject(data);
        world.Frame();
        levels = LevelManager::Instance();
    }
    testing_support::TestWorld world;
    RootData data;
    LevelManager* levels = nullptr;
};

TEST_F(LevelManagerTest, LoadLevelStartsTheAttempt) {
    // A leftover from an earlier attempt, which loading must clear.
    levels->stats[1] = 4;
    LevelDataClass::levelMode = LevelModeEnum::hard1;
    EXPECT_TRUE(levels->LoadLevel(2));
    EXPECT_EQ(levels->stats[1], 0);
    EXPECT_EQ(levels->currentLevel, 2);
    // The level's own scene is only named here. What becomes active is the loading scene, which is
    // empty in this test and so goes no further.
    EXPECT_EQ(LevelLoader::levelToLoad, "Level2");
    const auto names = world.analytics->Names();
    ASSERT_GE(names.size(), 2u);
    // The start of the level is reported before the kind of mode, so the order of the last two
    // events matters.
    EXPECT_EQ(names[names.size() - 2], "level2_start");
    EXPECT_EQ(names.back(), "timedmode");
    EXPECT_EQ(std::get<std::string>(*world.analytics->Last("level2_start")->Find("mode")), "hard1");
    world.Frame();
    EXPECT_EQ(world.runtime.scenes().activeSceneName(), "LoadingScene");

    LevelDataClass::levelMode = LevelModeEnum::free;
    levels->LoadLevel(0);
    // Hard1 above was reported as timed, and free mode has an event of its own.
    EXPECT_EQ(world.analytics->Names().back(), "freemode");
}

TEST_F(LevelManagerTest, OutOfRangeLevelsChangeNothing) {
    levels->currentLevel = 1;
    levels->stats[2] = 3;
    engine::LogCapture log;
    EXPECT_FALSE(levels->LoadLevel(-1));
    // There are three levels, so 3 is the first number past the end.
    EXPECT_FALSE(levels->LoadLevel(3));
    EXPECT_TRUE(log.Contains("Level not found: -1"));
    EXPECT_TRUE(log.Contains("Level not found: 3"));
    EXPECT_EQ(levels->currentLevel, 1);
    EXPECT_EQ(levels->stats[2], 3);
    world.Frame();
    // The name is still empty after a frame, so no scene was asked for, not even the loading
    // scene.
    EXPECT_EQ(world.runtime.scenes().activeSceneName(), "");
}

TEST_F(LevelManagerTest, CrashesCountOnlyWhileTimeIsLeft) {
    // No frame is run in this test, so the timer does not tick and its time changes only where the
    // test sets it.
    auto* timer = engine::GameObject::Create("Timer")->AddComponent<UITimerController>();
    int raised = 0;
    const engine::Subscription counted =
        LevelManager::onLevelStatsChanged.Add([&](std::vector<int32_t>& stats, LevelTaskType type) {
            EXPECT_EQ(&stats, &levels->stats);  // the live statistics, not a copy
            EXPECT_EQ(type, LevelTaskType::Cars);
            ++raised;
        });
    levels->OnCrashed(LevelTaskType::Cars);
    EXPECT_EQ(levels->stats[2], 1);
    timer->timerTime = 0;
    // An enemy destroyed after the time is up goes into the enemy count but not into the
    // statistics, and the listener is not told: it would fail on any type other than Cars.
    levels->OnCrashed(LevelTaskType::Enemies);
    levels->OnCrashed(LevelTaskType::Cars);
    EXPECT_EQ(LevelDataClass::enemiesDestroyed, 1);
    EXPECT_EQ(levels->stats[8], 0);
    EXPECT_EQ(levels->stats[2], 1);
    EXPECT_EQ(raised, 1);

    engine::LogCapture log;
    // Numbers outside the task types must be turned away before they are used as an index. They
    // are logged even though the time is up.
    levels->OnCrashed(static_cast<LevelTaskType>(12));
    levels->OnCrashed(static_cast<LevelTaskType>(-1));
    EXPECT_EQ(log.Count("OnCrashed: no statistic"), 2);
}

// The amount to reach depends on the mode, and reaching it exactly is enough: 9 of 10 fails and 10
// passes in normal mode, but the same 10 falls short of the 20 for hard1.
TEST_F(LevelManagerTest, TasksDonePerMode) {
    LevelDataClass::levelMode = LevelModeEnum::normal;
    levels->stats[1] = 9;
    EXPECT_FALSE(levels->IsLevelTasksDone());
    levels->stats[1] = 10;
    EXPECT_TRUE(levels->IsLevelTasksDone());  // the None slot is ignored
    LevelDataClass::levelMode = LevelModeEnum::hard1;
    EXPECT_FALSE(levels->IsLevelTasksDone());
    levels->stats[1] = 20;
    EXPECT_TRUE(levels->IsLevelTasksDone());
    LevelDataClass::levelMode = LevelModeEnum::free;
    levels->stats[1] = 0;
    // Free mode asks for nothing, so even a count of zero is enough.
    EXPECT_TRUE(levels->IsLevelTasksDone());
    levels->currentLevel = 1;  // no tasks
    LevelDataClass::levelMode = LevelModeEnum::hard2;
    EXPECT_TRUE(levels->IsLevelTasksDone());
}

TEST_F(LevelManagerTest, EnemiesCountedByModeAndTimeOfDay) {
    engine::GameObject* points = engine::GameObject::Create("EnemySpawnPoints");
    auto addPoint = [&](bool normal, bool hm1, bool day, bool night) {
        auto* point = engine::GameObject::Create("Point", points)->AddComponent<EnemySpawnPoint>();
        point->activeNormal = normal;
        point->activeHM1 = hm1;
        point->activeDay = day;
        point->activeNight = night;
    };
    // The first point is for normal mode at any time, the second for hard1 by day, and the third
    // has neither mode flag and is for the night.
    addPoint(true, false, true, true);
    addPoint(false, true, true, false);
    addPoint(false, false, false, true);
    engine::GameObject* inactive = engine::GameObject::Create("Hidden", points);
    inactive->AddComponent<EnemySpawnPoint>();
    // An inactive point must not be counted in any of the cases.
    inactive->SetActive(false);

    struct Case {
        LevelModeEnum mode;
        DayNightTime time;
        int subtract, expected;
    };
    // Hard2 ignores both mode flags and goes by the time of day: by night it takes the first and
    // third points, by day the first and second. Subtracting 1 from 2 leaves 1, but subtracting 5
    // stops at 0 instead of going negative.
    const Case cases[] = {
        {LevelModeEnum::normal, DayNightTime::Day, 0, 1},  {LevelModeEnum::hard1, DayNightTime::Day, 0, 1},
        {LevelModeEnum::hard2, DayNightTime::Night, 0, 2}, {LevelModeEnum::hard2, DayNightTime::Day, 0, 2},
        {LevelModeEnum::free, DayNightTime::Day, 0, 0},    {LevelModeEnum::hard2, DayNightTime::Night, 5, 0},
        {LevelModeEnum::hard2, DayNightTime::Day, 1, 1}};
    for (const Case& c : cases) {
        LevelDataClass::levelMode = c.mode;
        levels->levels[0].dayTime = c.time;
        levels->enemiesSubtract = c.subtract;
        // Left over from a previous count, to show that counting anew starts the destroyed enemies
        // from zero.
        LevelDataClass::enemiesDestroyed = 4;
        levels->CalculateEnemies();
        EXPECT_EQ(LevelDataClass::enemiesCount, c.expected) << ToString(c.mode) << " " << ToString(c.time);
        EXPECT_EQ(LevelDataClass::enemiesDestroyed, 0);
    }
}

TEST_F(LevelManagerTest, NextLevelUnlocksAndSavesOnlyWhenLocked) {
    PersistentDataManager& record = *PersistentDataManager::Instance();
    levels->LoadNextLevel();
    EXPECT_EQ(levels->currentLevel, 1);
    EXPECT_TRUE(record.levelData[1].unlocked);
    // Going on to the next level unlocks it in the saved record and in the catalogue alike.
    EXPECT_TRUE(levels->levels[1].unlocked);

    levels->currentLevel = 0;
    // With the file gone, its absence after the call proves that nothing was written.
    std::filesystem::remove(record.fileName());
    levels->LoadNextLevel();  // already unlocked: nothing is saved
    EXPECT_FALSE(record.IsDataSaved());

    engine::LogCapture log;
    // From the last level there is nowhere to go on to, so the player is sent back to the menu
    // map.
    levels->currentLevel = 2;
    levels->LoadNextLevel();
    EXPECT_TRUE(log.Contains("No more levels, last one is 2"));
    world.Frame();
    EXPECT_EQ(world.runtime.scenes().activeSceneName(), "MenuMap");

    // Unlocking without loading: level 2 opens in the record while the current level stays where
    // it is.
    levels->currentLevel = 1;
    levels->UnlockNextLevel();
    EXPECT_TRUE(record.levelData[2].unlocked);
    EXPECT_FALSE(levels->levels[2].unlocked);  // the catalogue is not touched
}

}  // namespace
