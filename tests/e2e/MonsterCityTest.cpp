/*
 * Puts the monster on flat ground in an in-process world, sets a building or a car in its way and
 * advances the game frame by frame. The fixture loads the real content and builds the root object,
 * the ground and the monster; a test then adds its obstacle and lets time run. Results are read
 * from positions, hit points, score and the level's stats. Attack timing comes from watching the
 * animator and the building's hit points side by side after each frame.
 */
#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "content/MonsterPrefab.h"
#include "content/RootObject.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/city/BrickColliderScript.h"
#include "game/city/BuildingController.h"
#include "game/city/UtilityController.h"
#include "game/core/LevelManager.h"
#include "game/core/MonsterSelector.h"
#include "game/core/UpgradesManager.h"
#include "game/monster/PlayerColliderScript.h"
#include "game/services/SoundManager.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

// The monster on open ground, facing +z, with whatever the test puts in its way.
class MonsterCityTest : public ::testing::Test {
protected:
    // A fatal assertion here makes GoogleTest skip the test body, so no test goes on without the
    // loaded content that the next steps dereference.
    void SetUp() override {
        ContentLoadResult loaded = LoadContent(VORGAN_CONTENT_DIR);
        ASSERT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "" : ToString(loaded.errors.front()));
        content = std::move(*loaded.content);
        engine::World::BuildScope scope(engine::World::Current());
        BuildRootObject(content);
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->SetTag("Terrain");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, the level the obstacles
        // stand on.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
        BuildMonsters(content, nullptr, false);
    }

    // The box is 3 high and centred on the given point, so y = 1.5 stands it on the ground. It is
    // 2 deep: a building at z = 4 has its near face at z = 3.
    BuildingController* AddBuilding(const engine::Vector3& at, float hitPoints) {
        engine::World::BuildScope scope(engine::World::Current());
        engine::GameObject* object = engine::GameObject::Create("Building");
        object->SetTag("Building");
        object->transform()->SetPosition(at);
        object->AddComponent<engine::BoxCollider>()->SetSize({2, 3, 2});
        auto* building = object->AddComponent<BuildingController>();
        building->hitPoints = hitPoints;
        building->destroySound = "Explosion";
        BuildingStruct stage;
        stage.buildingMesh = engine::GameObject::Create("Intact", object);
        engine::GameObject* debris = engine::GameObject::Create("Debris", object);
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* piece = engine::GameObject::Create("Piece", debris);
            // The pieces sit at x = -0.5 and 0.5 and are 0.4 wide, which leaves a gap of 0.6, so
            // they do not start out overlapping.
            piece->transform()->SetLocalPosition({i - 0.5f, 0, 0});
            piece->AddComponent<engine::Rigidbody>();
            piece->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
            piece->AddComponent<BrickColliderScript>();
        }
        stage.brokenMesh = debris;
        // A single stage: the intact mesh gives way to the debris with nothing in between.
        building->buildingParts = {stage};
        return building;
    }

    // Looks the monster up on the first call and keeps the reference for later ones.
    PlayerColliderScript& Monster() {
        if (!monster) monster = MonsterSelector::Player()->GetComponent<PlayerColliderScript>();
        return *monster;
    }
    std::string State() { return Monster().GetComponent<engine::Animator>()->CurrentStateName(); }

    // Game seconds from each attack state's start to the hit that follows it.
    std::vector<double> HitDelays(BuildingController& building, double seconds) {
        std::vector<double> delays;
        std::string last;
        float lastTime = 0;
        // A hit with no attack before it would give a delay of at least 1 second, far outside what
        // the tests accept.
        double attackStart = -1;
        float hp = building.hitPoints;
        // Each frame counts as 1/60 s, so a limit of 20 allows about 1200 frames. The loop ends
        // early once the building falls, and the blow that fells it is still recorded because hit
        // points are compared after the frame.
        for (double t = 0; t < seconds && building.IsAlive(); t += 1.0 / 60) {
            world.Frame();
            const engine::AnimatorStateInfo info =
                Monster().GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo();
            // An attack state entered, or entered again for the next attack (its time starts over).
            const bool entered = info.name != last || info.normalizedTime < lastTime;
            // rfind from position 0 is a prefix test, so every state whose name starts with
            // "Attack" counts.
            if (entered && info.name.rfind("Attack", 0) == 0) attackStart = engine::Time::timeAsDouble();
            last = info.name;
            lastTime = info.normalizedTime;
            // Hit points are compared once per frame, so several hits within one frame would be
            // recorded as a single delay.
            if (building.hitPoints < hp) {
                delays.push_back(engine::Time::timeAsDouble() - attackStart);
                hp = building.hitPoints;
            }
        }
        return delays;
    }

    // Declared first and so destroyed last: the content and the monster reference go while the
    // world still exists.
    testing_support::TestWorld world;
    GameContent content;
    engine::Ref<PlayerColliderScript> monster;
};

TEST_F(MonsterCityTest, TheMonsterAttacksABuildingUntilItCrashesThenWalksOn) {
    BuildingController* building = AddBuilding({0, 1.5f, 4}, 3);
    engine::Ref<engine::Collider> volume(building->GetComponent<engine::Collider>());
    Monster();
    world.Run(0.1);
    const float startZ = Monster().transform()->position().z;

    const auto delays = HitDelays(*building, 20);
    ASSERT_EQ(delays.size(), 3u);
    // Start and hit are both seen only at frame ends, so a delay may be off by one frame; the
    // extra 1e-3 absorbs rounding.
    for (double delay : delays) EXPECT_NEAR(delay, 0.26, 1.0 / 60 + 1e-3);
    EXPECT_FALSE(building->IsAlive());
    EXPECT_FALSE(volume->enabled());
    // Starts at 0, so the check below also fails if no sound of that name exists.
    int crashSounds = 0;
    for (const Sound& sound : SoundManager::Instance()->sounds) {
        if (sound.name == "Explosion") crashSounds = sound.source()->oneShotCount();
    }
    EXPECT_EQ(crashSounds, 1);
    EXPECT_EQ(LevelManager::Instance()->stats[1], 1);
    EXPECT_EQ(Monster().score(), building->scoreValue);
    // Gives the physics a few frames to move the debris before its fastest piece is measured.
    world.Run(0.1);
    float thrown = 0;
    for (auto* body : building->GetComponentsInChildren<engine::Rigidbody>())
        thrown = std::max(thrown, glm::length(body->velocity()));
    EXPECT_GT(thrown, 1.0f);  // the debris flies

    const float atCrash = Monster().transform()->position().z;
    EXPECT_GT(atCrash, startZ);
    EXPECT_LT(atCrash, 4.0f);  // the building stopped it
    world.Run(3);
    EXPECT_GT(Monster().transform()->position().z, atCrash + 1.5f);  // through where the building stood
    EXPECT_FALSE(Monster().isAttacking());
}

TEST_F(MonsterCityTest, OnAnOpenStreetTheMonsterWalksStraightAtItsSpeed) {
    Monster();
    // Leaves the start out of the measurement, which averages over the 3 seconds that follow.
    world.Run(2);  // into its walk
    const engine::Vector3 from = Monster().transform()->position();
    world.Run(3);
    const engine::Vector3 to = Monster().transform()->position();
    const float speed =
        content.monsters[0].movementSettings.moveSpeed * UpgradesManager::instance->SpeedValue();
    // A tolerance of 0.02 in speed allows the distance over 3 seconds to be off by 0.06.
    EXPECT_NEAR((to.z - from.z) / 3, speed, 0.02f);
    EXPECT_NEAR(to.x, 0, 1e-3);
}

TEST_F(MonsterCityTest, ALowBuildingTakesTheSlowAttacks) {
    // Low means few hit points here: the box is as large as in the other test. One blow fells it,
    // and that blow lands 0.46 s into the attack instead of 0.26 s.
    BuildingController* building = AddBuilding({0, 1.5f, 3}, 0.5f);
    Monster();
    world.Run(0.1);
    const auto delays = HitDelays(*building, 20);
    ASSERT_EQ(delays.size(), 1u);
    EXPECT_NEAR(delays[0], 0.46, 1.0 / 60 + 1e-3);
}

TEST_F(MonsterCityTest, AUtilityCrashesAtTheFirstTouchAndScores) {
    engine::GameObject* car;
    UtilityController* utility;
    {
        // The inner block ends the build scope before the world starts to run.
        engine::World::BuildScope scope(engine::World::Current());
        car = engine::GameObject::Create("Car");
        car->transform()->SetPosition({0, 0.5f, 3});
        car->AddComponent<engine::BoxCollider>()->SetSize({1.2f, 1, 1.2f});
        utility = car->AddComponent<UtilityController>();
        utility->objectType = LevelTaskType::Cars;
        utility->buildingMesh = engine::GameObject::Create("Intact", car);
        utility->brokenMesh = engine::GameObject::Create("Wreck", car);
    }
    // The car is destroyed during the run, which would leave the raw pointer dangling; the
    // reference turns false instead.
    engine::Ref<engine::GameObject> carRef(car);
    Monster();
    // Long enough for the walk to the car, its kill timer and the way past it.
    world.Run(8);
    EXPECT_EQ(LevelManager::Instance()->stats[2], 1);
    EXPECT_EQ(Monster().score(), 10);
    EXPECT_FALSE(carRef);  // gone after its kill timer
    // The car's far side is at 3 + 0.6 = 3.6, so the monster has passed it.
    EXPECT_GT(Monster().transform()->position().z, 4.0f);
}

}  // namespace
