/*
 * Checks the list of buildings that a monster's sensor keeps and the radius each sensor gives its
 * sphere. The fixture builds the monster with its autopilot, since the sensors are not created
 * otherwise. Contacts are simulated by calling the trigger handlers directly, and Listed turns the
 * far sensor's entries into names for comparison.
 */
#include <gtest/gtest.h>

#include "game/monster/MonsterScene.h"

using namespace Marnivo;

namespace {

class AIColliderTest : public ::testing::Test {
protected:
    void SetUp() override { scene.Build(true); }

    AICollider& Sensor() const { return *scene.farSensor; }
    void Enter(const engine::Behaviour& other) {
        Sensor().OnTriggerEnter(*other.GetComponent<engine::Collider>());
    }
    void Exit(const engine::Behaviour& other) {
        Sensor().OnTriggerExit(*other.GetComponent<engine::Collider>());
    }
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        // An entry that tests false is shown as "(gone)", so its name is not read.
        for (const auto& object : Sensor().objects) names.push_back(object ? object->name() : "(gone)");
        return names;
    }

    testing_support::MonsterScene scene;
};

TEST_F(AIColliderTest, TheSphereTakesTheSensorsRadiusAtSetUp) {
    EXPECT_EQ(scene.farSensor->GetComponent<engine::SphereCollider>()->radius(), 12);
    EXPECT_EQ(scene.nearSensor->GetComponent<engine::SphereCollider>()->radius(), 4);
}

TEST_F(AIColliderTest, BuildingsAreListedInOrderOfEntryAndLeaveOneEntryAtATime) {
    BuildingController* a = scene.AddBuilding("A", 3);
    BuildingController* b = scene.AddBuilding("B", 3);
    UtilityController* car = scene.AddUtility("Car", 10);
    Enter(*a);
    Enter(*car);
    Enter(*b);
    // The second entry of A adds a duplicate, and one exit removes the earlier of the two: A, B, A
    // becomes B, A.
    Enter(*a);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A", "B", "A"}));
    Exit(*a);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"B", "A"}));
    // The car was not listed, so its exit must change nothing.
    Exit(*car);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"B", "A"}));
}

TEST_F(AIColliderTest, FallenBuildingsStayListedUntilTheNextEntry) {
    BuildingController* a = scene.AddBuilding("A", 3);
    BuildingController* b = scene.AddBuilding("B", 3);
    Enter(*a);
    Enter(*b);
    a->HandleUpdate(3);
    scene.Run(0.1);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A", "B"}));
    Enter(*scene.AddUtility("Car", 10));  // any entry purges, even one that is not listed itself
    EXPECT_EQ(Listed(), (std::vector<std::string>{"B"}));
}

}  // namespace
