/*
 * Checks what a bullet does when it meets a building or the monster, and when it disappears. The
 * fixture takes the bullet template from the weapon of a spawned tank, and the tests fire copies
 * by hand and let the scene run.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/physics/Projectile.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/EnemyScene.h"
#include "game/enemies/EnemyWeapon.h"

using namespace Marnivo;
using enemy_test::EnemyScene;

namespace {

// The bundled tank's bullet, fired by hand along +z from 3 units before whatever it should meet.
class BulletTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Start(LevelModeEnum::normal);
        // The tank is spawned only to get at its bullet, and stands 20 units to the side, away
        // from the line of fire.
        EnemySpawnPoint* point =
            scene.AddPoint(EnemyType::tank, {20, 0, 0}, [](EnemySpawnPoint& p) { p.spawnOnStart = true; });
        scene.Frames(1);
        bulletTemplate = point->spawnedEnemy()->GetComponentInChildren<EnemyWeapon>()->bullet;
    }

    Bullet* Fire(const engine::Vector3& from, bool hitBuildings) {
        engine::GameObject* shot = engine::Instantiate(bulletTemplate, from, engine::IdentityRotation());
        auto* bullet = shot->GetComponent<Bullet>();
        // Set before a frame runs, so the flight starts with the values of the test.
        bullet->hitBuildings = hitBuildings;
        bullet->damage = 7;
        return bullet;
    }

    EnemyScene scene;
    engine::Prefab bulletTemplate;
};

TEST_F(BulletTest, BuildingsStopItOnlyWhenToldAndNeverLoseHitPoints) {
    for (const bool hitBuildings : {false, true}) {
        SCOPED_TRACE(hitBuildings);
        BuildingController* building = scene.AddBuilding("Block", 3, 30, {0, 0, 10});
        // A Ref turns false once its object is destroyed, where a plain pointer would dangle.
        const engine::Ref<Bullet> bullet = Fire({0, 1, 7}, hitBuildings);
        const float speed = bullet->speed;
        scene.Run(0.2 + 1.0 / speed);  // the box's face is 2 units ahead
        ASSERT_TRUE(bullet);
        EXPECT_EQ(bullet->GetComponent<engine::Projectile>()->hitsEnded(), hitBuildings);
        scene.Run(1.0);
        EXPECT_EQ(static_cast<bool>(bullet), !hitBuildings);  // a stopped one goes a second after the hit
        EXPECT_EQ(building->hitPoints, 3);
        engine::Destroy(building->gameObject());
        scene.Run(2);
    }
}

TEST_F(BulletTest, ItHurtsTheMonsterOnceAndGoesASecondLater) {
    auto* body = scene.monsterObject->AddComponent<engine::CapsuleCollider>();
    // Centred at the height at which the bullet flies.
    body->SetCenter({0, 1, 0});
    const float health = scene.monster->hp();
    const engine::Ref<Bullet> bullet = Fire({0, 1, -3}, false);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.monster->hp() < health; }, 1.5));
    EXPECT_FLOAT_EQ(scene.monster->hp(), health - 7);
    // The two runs bracket the second: alive after 0.9, gone after 1.1.
    scene.Run(0.9);
    EXPECT_TRUE(bullet);
    scene.Run(0.2);
    EXPECT_FALSE(bullet);
    EXPECT_FLOAT_EQ(scene.monster->hp(), health - 7);
}

}  // namespace
