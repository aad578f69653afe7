/*
 * Tests how a carrier's laser turret picks its target and paces its fire. The fixture starts a
 * normal-mode scene before each test; the test then calls Deploy, which spawns the carrier and
 * looks up the turret under it, so turret is null until that call. Firing is observed from outside
 * by counting the bolts alive after each frame, and damage is read from the building's hit points.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/enemies/EnemyScene.h"
#include "game/enemies/LaserShotMover.h"
#include "game/enemies/TurboLaser.h"

using namespace Marnivo;
using enemy_test::EnemyScene;

namespace {

// The bundled APC carries a laser turret; it stands at (0, 0, 20), away from the monster.
class TurboLaserTest : public ::testing::Test {
protected:
    void SetUp() override { scene.Start(LevelModeEnum::normal); }

    void Deploy() {
        EnemySpawnPoint* point =
            scene.AddPoint(EnemyType::apc, {0, 0, 20}, [](EnemySpawnPoint& p) { p.spawnOnStart = true; });
        // One frame lets the point spawn its enemy, which the next line dereferences.
        scene.Frames(1);
        turret = point->spawnedEnemy()->GetComponentInChildren<TurboLaser>();
        ASSERT_TRUE(turret);
    }

    // Game times at which new bolts appear in the next `seconds`.
    std::vector<double> BoltTimes(double seconds) {
        std::vector<double> times;
        size_t known = engine::FindObjectsOfType<LaserShotMover>().size();
        for (double t = 0; t < seconds; t += EnemyScene::kFrame) {
            scene.Frames(1);
            const size_t now = engine::FindObjectsOfType<LaserShotMover>().size();
            if (now > known) times.push_back(engine::Time::timeAsDouble());
            // Following the count down as bolts land lets the next new bolt raise it again.
            known = now;
        }
        return times;
    }

    EnemyScene scene;
    TurboLaser* turret = nullptr;
};

TEST_F(TurboLaserTest, ShootsALiveBuildingBesideItsCarrierOncePerCooldownHalfAHitPointABolt) {
    BuildingController* building = scene.AddBuilding("Shop", 10, 30, {2.5f, 0, 20});
    Deploy();
    const std::vector<double> bolts = BoltTimes(1.05);
    ASSERT_GE(bolts.size(), 4u);
    for (size_t i = 1; i < bolts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(bolts[i] - bolts[i - 1], 0.2 - 1e-4);
        // The cooldown can run out between two frames, so a gap may exceed 0.2 s by up to one
        // frame.
        EXPECT_LE(bolts[i] - bolts[i - 1], 0.2 + EnemyScene::kFrame + 1e-4);
    }
    // With the turret gone the number of bolts is final: 5 recorded bolts must leave 10 - 2.5 =
    // 7.5 hit points.
    engine::Destroy(turret);
    scene.Run(0.5);  // the bolts in flight arrive
    EXPECT_FLOAT_EQ(building->hitPoints, 10 - 0.5f * static_cast<float>(bolts.size()));
}

TEST_F(TurboLaserTest, ACrashedTargetIsReplacedOnTheNextFramesAndTheCarrierIsNeverOne) {
    Deploy();
    scene.Run(0.5);
    EXPECT_EQ(turret->target(), nullptr);  // only its own carrier stands here

    BuildingController* first = scene.AddBuilding("First", 50, 30, {2.5f, 0, 20});
    BuildingController* second = scene.AddBuilding("Second", 50, 30, {-2.5f, 0, 20});
    scene.Frames(2);
    ASSERT_EQ(turret->target(), first->gameObject());
    first->HandleUpdate(100);
    scene.Frames(1);
    EXPECT_EQ(turret->target(), nullptr);
    scene.Frames(1);
    EXPECT_EQ(turret->target(), second->gameObject());
}

}  // namespace
