/*
 * Checks how the autopilot picks a building and turns the angle to it into the left and right
 * steering flags. The table test calls the static Steer on plain booleans. The fixture tests place
 * buildings at a known bearing from the monster, hand their colliders to the near or far sensor
 * and then let Decide run. One decision both settles the target and sets the flags held by the
 * user control, so a sensor entry has to come before the decision meant to see it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Debug.h"
#include "game/monster/MonsterScene.h"

using namespace Marnivo;

namespace {

// From both flags off, 20 degrees presses nothing and 35 presses right. Once pressed, right stays
// down at 20 and lets go at 9. Without that gap, a heading close to a single limit would switch
// the flag on and off from one decision to the next.
TEST(PlayerAISteerTest, FlagsLatchWithADeadBandOnEachSide) {
    struct Case {
        float angle;
        bool left, right;  // before
        bool leftAfter, rightAfter;
    };
    const Case cases[] =
        {
            {20, false, false, false, false},                                  // dead band: nothing changes
            {35, false, false, false, true},  {20, false, true, false, true},  // pressed until below 10
            {9, false, true, false, false},   {0, true, true, false, false},   // straight ahead releases both
            {-35, false, false, true, false}, {-20, true, false, true, false},
            {-9, true, false, false, false},  {-20, false, false, false, false},
            {35, true, false, false, true},  // a swing across releases the other
            {180, false, false, false, true}, {-180, false, true, true, false},
        };
    for (const Case& c : cases) {
        // Steer overwrites its arguments, so each row works on copies and the failure text can
        // still print the state before the call.
        bool left = c.left, right = c.right;
        PlayerAIControl::Steer(c.angle, left, right);
        EXPECT_EQ(left, c.leftAfter) << c.angle << " from " << c.left << c.right;
        EXPECT_EQ(right, c.rightAfter) << c.angle << " from " << c.left << c.right;
    }
}

// The autopilot on the monster, with its near and far sensors; tests hand the sensors their entries.
class PlayerAIControlTest : public ::testing::Test {
protected:
    void SetUp() override { scene.Build(true); }

    // 8 units from the monster, `degrees` to its right.
    engine::Vector3 PointAt(float degrees) const {
        engine::Transform& self = *scene.monsterObject->transform();
        // Turning the forward vector keeps the distance at 8 whatever the angle: 35 degrees gives
        // about 4.6 units to the right and 6.6 ahead.
        return self.position() + engine::AngleAxis(degrees, engine::Vectors::up) * self.forward() * 8.0f;
    }
    BuildingController* BuildingAt(const std::string& name, float degrees) {
        return scene.AddBuilding(name, 3, 30, PointAt(degrees));
    }
    static void Enter(AICollider& sensor, const BuildingController& building) {
        sensor.OnTriggerEnter(*building.GetComponent<engine::Collider>());
    }
    std::string Target() const { return scene.autopilot->target ? scene.autopilot->target->name() : ""; }

    testing_support::MonsterScene scene;
    PlayerUserControl*& control = scene.control;
};

TEST_F(PlayerAIControlTest, TheAngleToTheTargetDrivesTheSteeringFlags) {
    BuildingController* building = BuildingAt("Right", 35);
    Enter(*scene.nearSensor, *building);
    scene.autopilot->Decide();
    EXPECT_NEAR(scene.autopilot->angle, 35, 1e-3);
    EXPECT_TRUE(control->rightButtonPressed);
    EXPECT_FALSE(control->leftButtonPressed);

    // The same target is moved, so the next decision has to measure the angle afresh. Its swing
    // from 35 to -40 also has to release right.
    building->transform()->SetPosition(PointAt(-40));
    scene.autopilot->Decide();
    EXPECT_NEAR(scene.autopilot->angle, -40, 1e-3);
    EXPECT_TRUE(control->leftButtonPressed);
    EXPECT_FALSE(control->rightButtonPressed);
}

TEST_F(PlayerAIControlTest, TargetsComeFromTheNearListFirstThenTheFarList) {
    engine::LogCapture log;
    scene.autopilot->Decide();
    EXPECT_TRUE(log.Contains("AI: no target to set"));
    EXPECT_EQ(Target(), "");
    EXPECT_FALSE(control->leftButtonPressed || control->rightButtonPressed);

    BuildingController* far = BuildingAt("Far", 0);
    Enter(*scene.farSensor, *far);
    scene.autopilot->Decide();
    EXPECT_EQ(Target(), "Far");
    EXPECT_TRUE(log.Contains("New target:Far"));

    BuildingController* nearOne = BuildingAt("Near1", 0);
    Enter(*scene.nearSensor, *nearOne);
    scene.autopilot->Decide();
    EXPECT_EQ(Target(), "Far");  // kept while it stands

    far->hitPoints = 0;
    // No direct call here: the autopilot has to decide by itself within half a second of running.
    ASSERT_TRUE(scene.RunUntil([&] { return Target() != "Far"; }, 0.5));  // the next decision
    EXPECT_EQ(Target(), "Near1");

    nearOne->hitPoints = 0;
    BuildingController* nearTwo = BuildingAt("Near2", 0);
    Enter(*scene.nearSensor, *nearTwo);  // this entry purges the fallen one
    scene.autopilot->Decide();
    EXPECT_EQ(Target(), "Near2");

    // Nothing left anywhere: the fallen target stays.
    nearTwo->hitPoints = 0;
    // Near1 was purged when Near2 entered, so these two exits empty both lists.
    scene.nearSensor->OnTriggerExit(*nearTwo->GetComponent<engine::Collider>());
    scene.farSensor->OnTriggerExit(*far->GetComponent<engine::Collider>());
    log.Clear();
    scene.autopilot->Decide();
    EXPECT_TRUE(log.Contains("AI: no target to set"));
    EXPECT_EQ(Target(), "Near2");
}

}  // namespace
