#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyScene.h"
#include "game/enemies/EnemyWeapon.h"

using namespace Marnivo;
using enemy_test::EnemyScene;

namespace {

// An APC of the bundled content, with the gun statistics a test gives it, standing 6 units ahead of
// the monster.
class EnemyWeaponTest : public ::testing::Test {
protected:
    // The gun wakes with these statistics and engages a second later, well past any first interval.
    void Engage(int32_t perMinute, int32_t clip, int32_t reload, float scatter = 0) {
        EnemyKind& kind = scene.Kind(EnemyType::apc);
        kind.shotsPerMinute = perMinute;
        kind.shotsInClip = clip;
        kind.reloadTime = reload;
        kind.bulletScatter = scatter;
        kind.bulletDamageNormal = 0;  // the monster stays up however long the test shoots
        scene.Start(LevelModeEnum::normal);
        capsule = scene.monsterObject->AddComponent<engine::CapsuleCollider>();
        point = scene.AddPoint(EnemyType::apc, {0, 0, 6}, [](EnemySpawnPoint& p) { p.spawnOnStart = true; });
        scene.Run(1);
        enemy = point->spawnedEnemy()->GetComponent<Enemy>();
        gun = point->spawnedEnemy()->GetComponentInChildren<EnemyWeapon>();
        gun->OnTriggerEnter(*capsule);
    }

    // Game times of the shots fired in the next `seconds`.
    std::vector<double> ShotTimes(double seconds) {
        std::vector<double> times;
        for (double t = 0; t < seconds; t += EnemyScene::kFrame) {
            const int32_t before = gun->clipAmmo();
            scene.Frames(1);
            if (gun->clipAmmo() < before) times.push_back(engine::Time::timeAsDouble());
        }
        return times;
    }

    EnemyScene scene;
    engine::CapsuleCollider* capsule = nullptr;
    EnemySpawnPoint* point = nullptr;
    Enemy* enemy = nullptr;
    EnemyWeapon* gun = nullptr;
};

TEST_F(EnemyWeaponTest, FiresAClipAtItsRateThenPausesForTheReloadCountedFromTheLastShot) {
    Engage(120, 3, 2);
    const std::vector<double> shots = ShotTimes(3.75);
    ASSERT_EQ(shots.size(), 5u);
    const double expected[] = {0, 0.5, 1.0, 3.0, 3.5};
    for (size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(shots[i] - shots[0], expected[i], 0.045);
    }
    EXPECT_TRUE(gun->muzzleFire->activeSelf());

    // Leaving the volume stops the fire but not a running reload.
    ShotTimes(0.55);
    ASSERT_GT(gun->reloadTimer(), 0);
    gun->OnTriggerExit(*capsule);
    EXPECT_FALSE(gun->muzzleFire->activeSelf());
    EXPECT_TRUE(ShotTimes(3).empty());
    EXPECT_EQ(gun->clipAmmo(), 3);
}

TEST_F(EnemyWeaponTest, ScatterTiltsShotsUpOrDownButNeverSideways) {
    Engage(600, 1000, 1, 5);
    double widest = 0;
    std::vector<engine::Ref<Bullet>> seen;  // handles: a new shot in a freed shot's memory is still new
    for (int frame = 0; frame < 300; ++frame) {
        // The monster walks on: the aim a shot leaves with is the one of the frame before.
        const engine::Vector3 aim = gun->muzzle->transform()->forward();
        scene.Frames(1);
        for (Bullet* bullet : engine::FindObjectsOfType<Bullet>()) {
            if (std::any_of(seen.begin(), seen.end(),
                            [bullet](const engine::Ref<Bullet>& shot) { return shot.get() == bullet; }))
                continue;
            seen.emplace_back(bullet);
            const engine::Vector3 heading = bullet->transform()->forward();
            const float sideways = glm::degrees(std::atan2(heading.x, heading.z) - std::atan2(aim.x, aim.z));
            EXPECT_NEAR(std::remainder(sideways, 360.0f), 0, 0.05f);
            const double tilt = glm::degrees(std::acos(std::min(1.0f, glm::dot(heading, aim))));
            EXPECT_LE(tilt, 5.0 + 1e-3);
            widest = std::max(widest, tilt);
        }
    }
    EXPECT_GT(seen.size(), 40u);
    EXPECT_GT(widest, 2.0);
}

TEST_F(EnemyWeaponTest, PauseFreezesFireAndReloadAndAnInactiveBaseHoldsFire) {
    Engage(120, 3, 2);
    ASSERT_EQ(ShotTimes(1.1).size(), 3u);
    const float left = gun->reloadTimer();
    ASSERT_GT(left, 1.5f);
    GameManager::gm->pauseMode = true;
    EXPECT_TRUE(ShotTimes(5).empty());
    EXPECT_FLOAT_EQ(gun->reloadTimer(), left);
    GameManager::gm->pauseMode = false;
    EXPECT_EQ(ShotTimes(left + 0.1).size(), 1u);

    enemy->enemyBase->SetActive(false);
    EXPECT_TRUE(ShotTimes(3).empty());
}

TEST(EnemyInitTest, TheBulletDamageFollowsTheMode) {
    testing_support::TestWorld world;
    auto* enemy = engine::GameObject::Create("Enemy")->AddComponent<Enemy>();
    enemy->bulletDamageNormal = 1;
    enemy->bulletDamageHM1 = 2;
    enemy->bulletDamageHM2 = 3;
    const std::pair<LevelModeEnum, float> rows[] = {{LevelModeEnum::free, 1},
                                                    {LevelModeEnum::normal, 1},
                                                    {LevelModeEnum::hard1, 2},
                                                    {LevelModeEnum::hard2, 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(ToString(row.first));
        LevelDataClass::levelMode = row.first;
        enemy->EnemyInit();
        EXPECT_EQ(enemy->bulletDamage, row.second);
    }
}

}  // namespace
