/*
 * Poses a small hierarchy, runs a frame and reads back the world-space directions that the
 * constraints produced. A test gives the turret or the barrel a constraint, places its sources,
 * then calls world.Frame() before it looks at any transform. The carrier is already turned, so a
 * correct result also has to account for the rotation inherited from the parents.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/AimConstraint.h"
#include "engine/animation/LookAtConstraint.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Compares by component with an absolute tolerance, which suits unit vectors. A failure is
// reported at these lines, so a caller in a loop needs its own SCOPED_TRACE.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A gun standing at the origin on a carrier turned a quarter right, and a target that moves.
class ConstraintTest : public ::testing::Test {
protected:
    // Declared first because members initialise in order: the world has to be up when the objects
    // below are created.
    testing_support::TestWorld world;
    GameObject* carrier = GameObject::Create("carrier");
    GameObject* turret = GameObject::Create("turret", carrier);
    GameObject* barrel = GameObject::Create("barrel", turret);
    GameObject* target = GameObject::Create("target");

    void SetUp() override { carrier->transform()->SetEulerAngles({0, 90, 0}); }
};

TEST_F(ConstraintTest, TheAimSwivelsAboutItsParentsUpOnlyAndTheLookAtFollowsInBothAxes) {
    auto* aim = turret->AddComponent<AimConstraint>();
    aim->sources = {{target->transform(), 1}};
    auto* look = barrel->AddComponent<LookAtConstraint>();
    look->sources = {{target->transform(), 1}};

    // For {3, -4, 0} the turret must face (1, 0, 0) while the barrel dips to (0.6, -0.8, 0). Every
    // target is off the vertical axis, or flattening it would leave a zero vector to normalize.
    const Vector3 targets[] = {{0, 3, 4}, {-4, 0, 0}, {3, -4, 0}};
    for (const Vector3& at : targets) {
        SCOPED_TRACE(::testing::Message() << at.x << "," << at.y << "," << at.z);
        target->transform()->SetPosition(at);
        world.Frame();
        const Vector3 flat = glm::normalize(Vector3{at.x, 0, at.z});
        ExpectNear(turret->transform()->forward(), flat);  // never tilts
        ExpectNear(turret->transform()->up(), Vectors::up);
        ExpectNear(barrel->transform()->forward(), glm::normalize(at));
    }
}

TEST_F(ConstraintTest, RollTurnsAboutTheAimAndWeightsBlendTheSourcesWhileGoneOrWeightlessOnesAreLeftOut) {
    GameObject* other = GameObject::Create("other");
    other->transform()->SetPosition({0, 0, 4});
    target->transform()->SetPosition({4, 0, 0});
    auto* look = barrel->AddComponent<LookAtConstraint>();
    look->roll = 180;
    look->sources = {{target->transform(), 1}, {other->transform(), 3}, {nullptr, 5}};
    world.Frame();
    // 1 * (4, 0, 0) + 3 * (0, 0, 4) is (4, 0, 12), the direction of (1, 0, 3).
    ExpectNear(barrel->transform()->forward(), glm::normalize(Vector3{1, 0, 3}));
    ExpectNear(barrel->transform()->up(), -Vectors::up);  // rolled half a turn

    look->sources[1].weight = 0;
    Destroy(other);
    world.Frame();
    ExpectNear(barrel->transform()->forward(), Vectors::right);

    // With no source left it stays as it is.
    Destroy(target);
    world.Frame();
    ExpectNear(barrel->transform()->forward(), Vectors::right);
}

}  // namespace
