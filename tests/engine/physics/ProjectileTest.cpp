/*
 * Checks a projectile's flight in a stepped world: its straight path, its trigger contacts with a
 * static box, and its end by range or by flight time. Every test calls Fire to build the shot and
 * then runs the world in spans that add up. After each span it reads the shot's position, the
 * contact log, or whether the handle still holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Projectile.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestWorld.h"

using namespace engine;
using Events = std::vector<std::string>;

namespace {

// A shot fired from the origin along +x, turned there by its rotation, towards a static box at x = 5.
class ProjectileTest : public ::testing::Test {
protected:
    // Refills log and projectile with the new shot's components. Tests keep the result in a Ref,
    // because that turns false once the shot has ended.
    GameObject* Fire(float speed, float range) {
        GameObject* shot = GameObject::Create("shot");
        shot->transform()->SetPosition({0, 1, 0});
        shot->transform()->SetEulerAngles({0, 90, 0});  // forward (+z) turned to +x
        auto* volume = shot->AddComponent<SphereCollider>();
        volume->SetRadius(0.1f);
        volume->SetTrigger(true);
        log = shot->AddComponent<physics_scene::ContactLog>();
        projectile = shot->AddComponent<Projectile>();
        projectile->speed = speed;
        projectile->range = range;
        return shot;
    }

    testing_support::TestWorld world;
    // Declared after world, so the world exists before the box is made in it. The box spans x =
    // 4.5 to 5.5.
    GameObject* box = physics_scene::MakeBox("box", {5, 1, 0}, {1, 2, 2});
    physics_scene::ContactLog* log = nullptr;
    Projectile* projectile = nullptr;
};

TEST_F(ProjectileTest, FliesStraightAlongItsForwardAndSeesAStaticBoxOnItsWay) {
    Ref<GameObject> shot = Fire(10, 100);
    ASSERT_TRUE(shot->GetComponent<Rigidbody>());  // added, kinematic, so that statics are met
    EXPECT_TRUE(shot->GetComponent<Rigidbody>()->isKinematic());
    world.Run(0.3);
    EXPECT_NEAR(shot->transform()->position().x, 3.0f, 0.2f);
    EXPECT_NEAR(shot->transform()->position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(shot->transform()->position().z, 0.0f, 1e-4f);
    EXPECT_TRUE(log->events.empty());
    // At 0.5 s the shot's centre is near x = 5, inside the box.
    world.Run(0.2);
    EXPECT_EQ(log->events, Events{"TriggerEnter box"});
    world.Run(0.3);  // passing through: it flies on
    EXPECT_EQ(log->events, (Events{"TriggerEnter box", "TriggerExit box"}));
    EXPECT_TRUE(shot);
}

TEST_F(ProjectileTest, EndsOnceItHasFlownItsRange) {
    // Range 2 at speed 10 lasts 0.2 s, between the checks at 0.15 s and 0.25 s.
    Ref<GameObject> shot = Fire(10, 2);
    world.Run(0.15);
    EXPECT_TRUE(shot);
    world.Run(0.1);
    EXPECT_FALSE(shot);
}

TEST_F(ProjectileTest, AfterEndHitsItMeetsNothingMoreAndEndsWhenItsFlightTimeIsUp) {
    Ref<GameObject> shot = Fire(10, 100);
    world.Run(0.05);
    projectile->EndHits(0.7f);
    EXPECT_TRUE(projectile->hitsEnded());
    world.Run(0.55);
    ASSERT_TRUE(shot);
    EXPECT_GT(shot->transform()->position().x, 5.5f);  // through the box, unseen
    EXPECT_TRUE(log->events.empty());
    // This brings the total to 0.75 s; a range of 100 alone would allow 10 s.
    world.Run(0.15);
    EXPECT_FALSE(shot);
}

}  // namespace
