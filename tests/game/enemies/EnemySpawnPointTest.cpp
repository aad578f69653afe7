/*
 * Checks when spawn points bring their enemies, how an airdrop comes down and when the markers of
 * the last enemies light up. The tests start a scene in a mode, add points with their flags set
 * before they wake, and run frames until the countdown, the tasks or spawnOnStart releases the
 * enemies. The same activity rule serves the spawning and the level's enemy count, and that count
 * in turn drives the markers, so a change to one shows up in the others.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/enemies/ApcLandingPlatform.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyScene.h"
#include "game/enemies/EnemyWeapon.h"

using namespace Marnivo;
using enemy_test::EnemyScene;

namespace {

class EnemySpawnPointTest : public ::testing::Test {
protected:
    EnemyScene scene;
};

TEST_F(EnemySpawnPointTest, TheActivityRuleDecidesBothTheSpawnAndTheLevelsEnemyCount) {
    scene.Start(LevelModeEnum::normal);
    EnemySpawnPoint* point = scene.AddPoint(EnemyType::apc, {0, 0, 20});
    struct Row {
        LevelModeEnum mode;
        bool night;
        bool activeDay, activeNight, activeNormal, activeHM1;
        bool allowed;
    };
    using M = LevelModeEnum;
    // Two conditions must both hold: the flag for the time of day is on, and the mode agrees.
    // Normal needs activeNormal, hard1 needs activeHM1, hard2 asks for neither, and free play
    // refuses whatever the flags say.
    const Row rows[] = {
        {M::free, false, true, true, true, true, false},  // free play never has enemies
        {M::free, true, true, true, true, true, false},
        {M::normal, false, true, true, true, true, true},
        {M::normal, false, true, true, false, true, false},
        {M::hard1, false, true, true, false, true, true},
        {M::hard2, false, true, true, false, true, true},
        {M::hard1, false, true, true, true, false, false},
        {M::normal, false, true, true, true, false, true},
        {M::hard2, false, true, true, false, false, true},  // no hard2 flag: every point takes part
        {M::normal, true, true, false, true, true, false},
        {M::hard2, true, true, false, true, true, false},  // night off wins over every mode
        {M::hard1, false, true, false, true, true, true},
        {M::hard2, false, false, true, true, true, false},
        {M::hard2, true, false, true, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << ToString(row.mode) << (row.night ? " night" : " day") << " flags " << row.activeDay
                     << row.activeNight << row.activeNormal << row.activeHM1);
        // Mode, time and flags are changed on a point that already exists, which works because the
        // rule reads them on each call.
        LevelDataClass::levelMode = row.mode;
        scene.levels->levels[EnemyScene::kTimedLevel].dayTime =
            row.night ? DayNightTime::Night : DayNightTime::Day;
        point->activeDay = row.activeDay;
        point->activeNight = row.activeNight;
        point->activeNormal = row.activeNormal;
        point->activeHM1 = row.activeHM1;
        EXPECT_EQ(point->isOkToSpawn(), row.allowed);
        scene.levels->CalculateEnemies();
        // The scene has a single point, so the count is simply the rule's answer as 1 or 0.
        EXPECT_EQ(LevelDataClass::enemiesCount, row.allowed ? 1 : 0);
    }
}

TEST_F(EnemySpawnPointTest, TimedPointsSpawnWhenTheCountdownWithItsUpgradeEndsAndRefusedOnesNever) {
    scene.Start(LevelModeEnum::normal);
    EnemySpawnPoint* timed = scene.AddPoint(EnemyType::tank, {3, 0, 20});
    EnemySpawnPoint* early = scene.AddPoint(EnemyType::apcMini, {-3, 0, 20},
                                            [](EnemySpawnPoint& point) { point.spawnOnStart = true; });
    EnemySpawnPoint* refused = scene.AddPoint(EnemyType::apc, {0, 0, 30},
                                              [](EnemySpawnPoint& point) { point.activeNormal = false; });
    scene.Run(0.02);
    EXPECT_TRUE(early->spawned());
    EXPECT_FALSE(early->dummyObject);  // the placeholder goes at set-up
    EXPECT_FALSE(EnemyScene::Highlighted(*early));

    const double start = engine::Time::timeAsDouble();
    // The limit leaves 5 seconds beyond the expected 105, so a late spawn is caught by the time
    // check and a missing one ends the test.
    ASSERT_TRUE(scene.RunUntil([&] { return timed->spawned(); }, 110));
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, 105, 0.05);  // 90 s of level, 15 of upgrade
    engine::GameObject* enemy = timed->spawnedEnemy();
    EXPECT_EQ(enemy->parent(), timed->gameObject());
    EXPECT_NEAR(glm::distance(enemy->transform()->position(), engine::Vector3{3, 0, 20}), 0, 1e-4f);
    const float yaw = enemy->transform()->eulerAngles().y;
    EXPECT_NEAR(yaw, std::round(yaw), 1e-3f);  // a whole number of degrees
    EXPECT_TRUE(enemy->GetComponent<Enemy>());

    // Goes well past the end of the countdown, so the refused point had its chance to spawn.
    scene.Run(30);
    EXPECT_FALSE(refused->spawned());
    // A point starts with two children, Dummy and Highlight. One left means the placeholder went
    // although no enemy came.
    EXPECT_EQ(refused->gameObject()->children().size(), 1u);  // just its marker
}

TEST_F(EnemySpawnPointTest, InRelaxedModeTimedPointsSpawnOnTheFrameTheTasksAreDoneAndNeverBefore) {
    // Has to be set before Start, which builds the levels from this data. The first number is the
    // goal for normal mode, so two crashed buildings finish the task.
    scene.data.levels[0].tasks = {{LevelTaskType::Buildings, 2, 4, 6}};
    scene.Start(LevelModeEnum::normal, DayNightTime::Day, 0);
    EnemySpawnPoint* point = scene.AddPoint(EnemyType::apc, {0, 0, 20});
    // Five minutes without a spawn show that no countdown is at work on this level; only the tasks
    // can release the enemy.
    scene.Run(300);
    scene.levels->OnCrashed(LevelTaskType::Buildings);
    scene.Run(0.1);
    EXPECT_FALSE(point->spawned());
    scene.levels->OnCrashed(LevelTaskType::Buildings);
    // One frame is all that is allowed between the last crash and the spawn.
    scene.Frames(1);
    EXPECT_TRUE(point->spawned());
}

TEST_F(EnemySpawnPointTest, AnAirdropComesDownFromHeightTenInFourToSixSecondsFiringAllTheWay) {
    scene.Start(LevelModeEnum::normal);
    auto* capsule = scene.monsterObject->AddComponent<engine::CapsuleCollider>();
    EnemySpawnPoint* point = scene.AddPoint(EnemyType::apcMini, {4, 2, 8}, [](EnemySpawnPoint& point) {
        point.spawnOnStart = true;
        point.spawnMode = SpawnMode::airdrop;
    });
    scene.Frames(1);
    engine::GameObject* enemy = point->spawnedEnemy();
    ASSERT_TRUE(enemy);
    // The drop starts at a world height of 10, not 10 above the point, which lies at 2. The
    // tolerance allows for the first frame of falling.
    EXPECT_NEAR(glm::distance(enemy->transform()->position(), engine::Vector3{4, 10, 8}), 0, 0.05f);
    auto* platform = enemy->GetComponentInChildren<ApcLandingPlatform>();
    ASSERT_TRUE(platform);
    // These are held as Refs because the test goes on asking about them after the landing, when
    // some of them have been destroyed.
    const engine::Ref<engine::GameObject> shute = platform->shute;
    const engine::Ref<engine::GameObject> firstEngine = platform->engines[0];
    const engine::Ref<ApcLandingPlatform> landing(platform);

    auto* gun = enemy->GetComponentInChildren<EnemyWeapon>();
    scene.Frames(1);  // the gun's own set-up
    // Called by hand to tell the gun that the monster has entered its range, after the frame in
    // which the gun sets itself up.
    gun->OnTriggerEnter(*capsule);
    scene.Run(3.9);
    EXPECT_GT(enemy->transform()->position().y, 2.1f);
    EXPECT_LT(gun->clipAmmo(), enemy->GetComponent<Enemy>()->shotsInClip);  // live on the way down
    EXPECT_TRUE(shute);

    // 3.9 seconds have passed with the enemy still in the air, and 2.2 more reach just beyond 6,
    // so the landing must fall between 4 and 6. The parachute's disappearance marks it.
    ASSERT_TRUE(scene.RunUntil([&] { return !shute; }, 2.2));
    EXPECT_NEAR(enemy->transform()->position().y, 2, 1e-4f);
    // Read now, because the platform component will be gone when the engines have finished their
    // climb of 10 units.
    const float deck = landing->transform()->position().y;
    scene.Run(4.1);  // the engines fly off, 2 to 4 s each, and the platform's part is over
    EXPECT_NEAR(firstEngine->transform()->position().y, deck + 10, 1e-3f);
    // Only the platform's component goes; the engine object stays in the scene.
    EXPECT_FALSE(landing);
    EXPECT_TRUE(firstEngine);
}

TEST_F(EnemySpawnPointTest, MarkersShowForTheLastTwoAndGoWhenTheirEnemyIsCrashed) {
    scene.Start(LevelModeEnum::normal);
    auto onStart = [](EnemySpawnPoint& point) { point.spawnOnStart = true; };
    std::vector<EnemySpawnPoint*> points;
    for (int i = 0; i < 4; ++i)
        points.push_back(scene.AddPoint(EnemyType::apcMini, {i * 4.0f, 0, 20}, onStart));
    // Counts the points now that they exist, since the markers depend on this number.
    scene.levels->CalculateEnemies();
    scene.Frames(1);
    ASSERT_EQ(LevelDataClass::enemiesCount, 4);

    EnemyScene::Crash(*points[0]);
    scene.Frames(2);
    // Three enemies are left at this stage, still one too many for the markers.
    for (auto* point : points) EXPECT_FALSE(EnemyScene::Highlighted(*point));
    EnemyScene::Crash(*points[1]);
    scene.Frames(2);
    EXPECT_FALSE(EnemyScene::Highlighted(*points[0]));
    EXPECT_FALSE(EnemyScene::Highlighted(*points[1]));
    EXPECT_TRUE(EnemyScene::Highlighted(*points[2]));
    EXPECT_TRUE(EnemyScene::Highlighted(*points[3]));
    EnemyScene::Crash(*points[2]);
    scene.Frames(2);
    EXPECT_FALSE(EnemyScene::Highlighted(*points[2]));
    EXPECT_TRUE(EnemyScene::Highlighted(*points[3]));
}

// The markers come on when a frame finds two enemies left. Both crashes happen here with no frame
// between them, so the count is never seen at two and the last enemy stays unmarked.
TEST_F(EnemySpawnPointTest, WhenTheCountJumpsFromThreeToOneNobodyIsHighlighted) {
    scene.Start(LevelModeEnum::hard2);
    auto onStart = [](EnemySpawnPoint& point) { point.spawnOnStart = true; };
    std::vector<EnemySpawnPoint*> points;
    for (int i = 0; i < 3; ++i) points.push_back(scene.AddPoint(EnemyType::apc, {i * 4.0f, 0, 20}, onStart));
    scene.levels->CalculateEnemies();
    scene.Frames(1);
    EnemyScene::Crash(*points[0]);
    EnemyScene::Crash(*points[1]);
    scene.Run(1);
    EXPECT_FALSE(EnemyScene::Highlighted(*points[2]));
}

// Covers both ways to have no template: a type that stands for no enemy, and a tank point whose
// template is empty.
TEST_F(EnemySpawnPointTest, APointWithoutATemplateCreatesNothingAndSaysSo) {
    scene.Start(LevelModeEnum::normal);
    engine::LogCapture log;
    EnemySpawnPoint* none = scene.AddPoint(EnemyType::none, {0, 0, 20},
                                           [](EnemySpawnPoint& point) { point.spawnOnStart = true; });
    EnemySpawnPoint* missing = scene.AddPoint(EnemyType::tank, {4, 0, 20}, [](EnemySpawnPoint& point) {
        point.spawnOnStart = true;
        point.tankTemplate = {};
    });
    scene.Frames(2);
    EXPECT_FALSE(none->spawned());
    EXPECT_FALSE(missing->spawned());
    // One message for each point, although two frames have run: the attempt is not repeated.
    EXPECT_EQ(log.Count("No enemy template for spawn point"), 2);
}

}  // namespace
