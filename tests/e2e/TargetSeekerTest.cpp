#include <gtest/gtest.h>

#include "app/TargetSeeker.h"
#include "engine/physics/Collider.h"
#include "game/city/BuildingController.h"
#include "game/city/UtilityController.h"
#include "game/core/LevelDataClass.h"
#include "game/core/UITimerController.h"
#include "game/monster/PlayerAIControl.h"
#include "game/monster/PlayerUserControl.h"
#include "support/RootObject.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

// The monster at the origin facing +z, a countdown with time left, and a level that asks for one
// building and one car.
class TargetSeekerTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.levels[1].tasks = {{LevelTaskType::Buildings, 1, 1, 1}, {LevelTaskType::Cars, 1, 1, 1}};
        testing_support::MakeRootObject(data);
        world.Frame();
        levels = LevelManager::Instance();
        levels->currentLevel = 1;
        LevelDataClass::levelMode = LevelModeEnum::normal;
        engine::World::BuildScope scope(engine::World::Current());
        timer = engine::GameObject::Create("Timer")->AddComponent<UITimerController>();
        engine::GameObject* monster = engine::GameObject::Create("Monster");
        control = monster->AddComponent<PlayerUserControl>();
        autopilot = monster->AddComponent<PlayerAIControl>();
        autopilot->SetEnabled(false);  // its target is set by hand
        seeker = monster->AddComponent<vorgan::TargetSeeker>();
    }

    engine::GameObject* Add(const engine::Vector3& at, LevelTaskType type) {
        engine::World::BuildScope scope(engine::World::Current());
        engine::GameObject* object = engine::GameObject::Create(ToString(type));
        object->transform()->SetPosition(at);
        object->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
        if (type == LevelTaskType::Buildings) {
            object->SetTag("Building");
            object->AddComponent<BuildingController>();
        } else {
            object->AddComponent<UtilityController>()->objectType = type;
        }
        return object;
    }

    void Decide() { world.Run(seeker->decisionTime + 0.05); }

    testing_support::TestWorld world;
    testing_support::RootData data;
    LevelManager* levels = nullptr;
    UITimerController* timer = nullptr;
    PlayerUserControl* control = nullptr;
    PlayerAIControl* autopilot = nullptr;
    vorgan::TargetSeeker* seeker = nullptr;
};

TEST_F(TargetSeekerTest, SteersAtTheNearestStandingObjectOfAnOpenTask) {
    levels->stats[static_cast<size_t>(LevelTaskType::Buildings)] = 1;  // that task is met
    Add({0, 0, 3}, LevelTaskType::Buildings);
    engine::GameObject* nearCar = Add({5, 0, 5}, LevelTaskType::Cars);  // 45 degrees to the right
    engine::GameObject* farCar = Add({-8, 0, 8}, LevelTaskType::Cars);
    Decide();
    EXPECT_EQ(seeker->target(), nearCar);
    EXPECT_TRUE(control->rightButtonPressed);
    EXPECT_FALSE(control->leftButtonPressed);

    // A crashed car switches its volume off: the next choice is the other one, to the left.
    nearCar->GetComponent<engine::Collider>()->SetEnabled(false);
    Decide();
    EXPECT_EQ(seeker->target(), farCar);
    EXPECT_TRUE(control->leftButtonPressed);
    EXPECT_FALSE(control->rightButtonPressed);
}

TEST_F(TargetSeekerTest, LeavesTheSteeringToTheAutopilotWhileItChasesAnOpenTask) {
    engine::GameObject* building = Add({0, 0, 10}, LevelTaskType::Buildings);
    engine::GameObject* car = Add({3, 0, 3}, LevelTaskType::Cars);
    autopilot->target = building;
    control->leftButtonPressed = true;  // the autopilot's hand
    Decide();
    EXPECT_EQ(seeker->target(), nullptr);
    EXPECT_TRUE(control->leftButtonPressed);

    // Its building fell: the bot chases what is left of the open tasks.
    building->GetComponent<BuildingController>()->hitPoints = 0;
    Decide();
    EXPECT_EQ(seeker->target(), car);
}

TEST_F(TargetSeekerTest, HandsBackOnceCrashesNoLongerCount) {
    Add({5, 0, 5}, LevelTaskType::Cars);
    Decide();
    ASSERT_NE(seeker->target(), nullptr);
    ASSERT_TRUE(control->rightButtonPressed);
    timer->timerTime = 0;  // the countdown is over: the statistics stop
    Decide();
    EXPECT_EQ(seeker->target(), nullptr);
    EXPECT_FALSE(control->rightButtonPressed);
    EXPECT_FALSE(control->leftButtonPressed);
}

}  // namespace
