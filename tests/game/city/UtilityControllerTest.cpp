/*
 * Crashes cars, boats and trucks in a small physics scene and checks what is left: swapped meshes,
 * thrown debris, sounds, a statistic and dropped bonuses. The fixture sets up a bonus spawner
 * first, then a test builds its utility with MakeUtility, sets what it needs and runs a frame
 * before the crash. The crash comes either from a falling ball, through physics, or from a direct
 * call of HandleUpdate, which can be given the direction of the blow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CityScene.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/city/UtilityController.h"

using namespace Marnivo;
using city_test::BonusData;

namespace {

class UtilityTest : public city_test::CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        MakeSpawner({asset});
    }

    // A utility on a box volume (or a sphere) with an intact look, lights, a dust effect and debris made
    // high above, clear of everything.
    UtilityController* MakeUtility(const engine::Vector3& position, LevelTaskType type, bool onABox = true) {
        object = engine::GameObject::Create("Car");
        object->transform()->SetPosition(position);
        if (onABox) {
            box = object->AddComponent<engine::BoxCollider>();
            // A height of 1 around a centre of 0.5 puts the box between the object's own y and y +
            // 1.
            box->SetCenter({0, 0.5f, 0});
            box->SetSize({2, 1, 2});
        } else {
            // box keeps its earlier value here, so it must not be taken for this utility's
            // collider.
            object->AddComponent<engine::SphereCollider>();
        }
        auto* utility = object->AddComponent<UtilityController>();
        utility->objectType = type;
        utility->buildingMesh = engine::GameObject::Create("Intact", object);
        utility->lights = engine::GameObject::Create("Lights", object);
        utility->buildingFX = engine::GameObject::Create("Dust", object);
        utility->debris = city_test::DebrisRecipe(position + engine::Vector3{0, 30, 0});
        return utility;
    }

    static engine::GameObject* DropBall(const std::string& tag, const engine::Vector3& position) {
        engine::GameObject* ball = engine::GameObject::Create("Ball");
        ball->SetTag(tag);
        ball->transform()->SetPosition(position);
        ball->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        ball->AddComponent<engine::Rigidbody>();
        return ball;
    }

    // Declared before asset, whose initializer reads it: members are initialized in order of
    // declaration.
    std::shared_ptr<int> copies = std::make_shared<int>(0);
    std::shared_ptr<BonusSettings> asset =
        city_test::MakeAsset(BonusType::Radiation, city_test::CountingTemplate("Radiation", copies), 1, 1, 1);
    // object and box belong to the utility that MakeUtility built last. A test with two utilities
    // has to save the earlier pointers before it builds the second.
    engine::GameObject* object = nullptr;
    engine::BoxCollider* box = nullptr;
};

// Two cars of the same make each get a ball of the same size from the same height. The tag of the
// ball is what differs, so it must be what decides the crash.
TEST_F(UtilityTest, TheMonstersTouchCrashesItAndAnyOtherBodyDoesNot) {
    LevelManager::Instance()->levels[0].dayTime = DayNightTime::Night;
    UtilityController* bystander = MakeUtility({20, 0, 0}, LevelTaskType::Cars);
    engine::BoxCollider* bystanderBox = box;
    UtilityController* car = MakeUtility({0, 0, 0}, LevelTaskType::Cars);
    car->destroySound = "Car_Crash";
    world.Frame();
    EXPECT_EQ(object->tag(), "Utility");
    EXPECT_TRUE(car->lights->activeSelf());
    EXPECT_FALSE(car->brokenMesh);  // made at the crash
    EXPECT_FALSE(car->buildingFX->activeSelf());

    // The balls reach down to y 2.5 and the boxes up to y 1, so both fall 1.5 units before they
    // touch.
    DropBall("Vorgan", {0, 3, 0});
    DropBall("Untagged", {20, 3, 0});
    world.Run(1.5);
    EXPECT_EQ(Plays("Car_Crash"), 1);
    EXPECT_FALSE(car->buildingMesh->activeSelf());
    EXPECT_FALSE(car->lights->activeSelf());
    EXPECT_TRUE(car->brokenMesh->activeSelf());
    EXPECT_TRUE(car->buildingFX->activeSelf());
    EXPECT_FALSE(box->enabled());
    // One crash is counted over the whole run and one bonus is copied, with the box switched off
    // by then.
    EXPECT_EQ(Stat(LevelTaskType::Cars), 1);
    EXPECT_EQ(*copies, 1);
    const std::vector<engine::Rigidbody*> pieces = city_test::DebrisPieces(car->brokenMesh.get());
    ASSERT_EQ(pieces.size(), 2u);
    for (engine::Rigidbody* piece : pieces) EXPECT_GT(piece->velocity().y, 0.5f);  // thrown upwards

    EXPECT_TRUE(bystander->buildingMesh->activeSelf());
    EXPECT_TRUE(bystanderBox->enabled());
}

// The three blows are none at all, one along an axis, and one with a height of its own. The height
// must be ignored: 7 is replaced by 1.
TEST_F(UtilityTest, DebrisIsThrownAlongTheBlowWithUpwardsOneAndARandomStrengthPerPiece) {
    const engine::Vector3 blows[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, 7, -2}};
    float x = 0;
    for (const engine::Vector3& blow : blows) {
        // Utilities stand 50 apart, the first at x 50, and stay after the crash so that they can
        // still be read.
        MakeUtility({x += 50, 0, 0}, LevelTaskType::Boats)->isDisappearing = false;
        world.Frame();
        auto* utility = object->GetComponent<UtilityController>();
        utility->HandleUpdate(blow);
        PhysicsStep();
        const std::vector<engine::Rigidbody*> pieces = city_test::DebrisPieces(utility->brokenMesh.get());
        ASSERT_EQ(pieces.size(), 2u);
        // Strength 50 to 100 over one step of 0.02 s on a body of mass 1: upwards 1 to 2.
        const engine::Vector3 push{blow.x, 1, blow.z};
        for (engine::Rigidbody* piece : pieces) {
            const engine::Vector3 velocity = piece->velocity();
            EXPECT_GE(velocity.y, 1 - 1e-5f);
            EXPECT_LE(velocity.y, 2 + 1e-5f);
            // As push.y is 1, velocity.y is the strength drawn for that piece and scales the other
            // axes. For the last blow a strength of 75 gives 75 * 0.02 = 1.5, hence a velocity of
            // (0.75, 1.5, -3).
            for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(velocity[axis], push[axis] * velocity.y, 1e-4f);
        }
        EXPECT_NE(pieces[0]->velocity().y, pieces[1]->velocity().y);
    }
}

TEST_F(UtilityTest, WithoutADestroySoundACrashIsSilentButForTheRareBreath) {
    // No bonuses, which would otherwise pile up over thousands of crashes.
    asset->probability = 0;
    UtilityController* car = MakeUtility({0, 0, 0}, LevelTaskType::Cars);
    // The same car has to last through the whole loop.
    car->isDisappearing = false;
    world.Frame();
    // The count has a standard deviation of about 10, the root of 4000 * 1/40 * 39/40, so the
    // bounds of 50 and 150 lie some five deviations from the mean.
    constexpr int kCrashes = 4000;
    for (int i = 0; i < kCrashes; ++i) car->HandleUpdate();
    // One crash in forty: about 100.
    EXPECT_GT(Plays("Monster_Breath"), 50);
    EXPECT_LT(Plays("Monster_Breath"), 150);
    for (const Sound& sound : SoundManager::Instance()->sounds) {
        if (sound.name != "Monster_Breath") {
            EXPECT_EQ(sound.source()->oneShotCount(), 0) << sound.name;
        }
    }
}

TEST_F(UtilityTest, AUtilityCountedAsACarAlsoDropsAsACarFromItsOwnPlaceWithoutABox) {
    // The two entries ask for different amounts, so three drops prove that the Cars entry was used
    // and not the one for Buildings, which would give two.
    asset->settingsPerTaskType = {BonusData{LevelTaskType::Buildings, 1, 2, 2},
                                  BonusData{LevelTaskType::Cars, 1, 3, 3}};
    UtilityController* car = MakeUtility({7, 2, 3}, LevelTaskType::Cars, false);
    world.Frame();
    car->HandleUpdate();
    EXPECT_EQ(Stat(LevelTaskType::Cars), 1);
    // Looked up before another frame runs, so the drops are still exactly where they were made.
    const std::vector<engine::GameObject*> drops = engine::GameObject::FindGameObjectsWithTag("Bonus");
    ASSERT_EQ(drops.size(), 3u);
    for (engine::GameObject* drop : drops) {
        const engine::Vector3 at = drop->transform()->position();
        EXPECT_NEAR(at.x, 7, 1e-5f);
        EXPECT_NEAR(at.y, 2, 1e-5f);
        EXPECT_NEAR(at.z, 3, 1e-5f);
    }
}

TEST_F(UtilityTest, ACrashedUtilityGoesAfterItsKillTimerUnlessItStays) {
    struct Case {
        bool disappearing;
        bool thereAfterTimer;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.disappearing);
        UtilityController* car = MakeUtility({0, 0, 0}, LevelTaskType::Trucks);
        car->killTimer = 1.5f;
        car->isDisappearing = c.disappearing;
        // The raw pointer cannot tell whether the object still exists, but the reference turns
        // false once it is destroyed.
        engine::Ref<engine::GameObject> ref(object);
        world.Frame();
        car->HandleUpdate();
        // The two runs look at 1.4 s and at 1.6 s, on either side of the 1.5 s timer.
        world.Run(1.4);
        EXPECT_TRUE(ref);
        world.Run(0.2);
        EXPECT_EQ(static_cast<bool>(ref), c.thereAfterTimer);
    }
}

}  // namespace
