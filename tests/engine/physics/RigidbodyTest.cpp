/*
 * Checks how a rigid body answers forces, impulses, torque, gravity and unusable settings. Tests
 * build bodies with MakeFloatingBody, which turns gravity off so that a velocity change can come
 * only from what the test applies. They then advance the shared world, by a single step or by a
 * span of seconds, and compare velocity, rotation or position with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "PhysicsScene.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class RigidbodyTest : public ::testing::Test {
protected:
    // A free-floating body away from everything else.
    Rigidbody* MakeFloatingBody(float x, float mass) {
        GameObject* object = GameObject::Create("body");
        object->transform()->SetPosition({x, 10, 0});
        object->AddComponent<BoxCollider>();
        auto* body = object->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetMass(mass);
        return body;
    }

    // Ticks by exactly one fixed step, so a force can be checked after the single step it acts in.
    void OneStep() { world.runtime.Tick(Time::fixedDeltaTime()); }

    testing_support::TestWorld world;
};

// Pushes with the same torque every physics step.
class Spinner : public Behaviour {
public:
    Vector3 torque{0, 0, 0};
    // Adds the torque anew in each fixed update, so the turning push lasts for the whole run.
    void FixedUpdate() override { GetComponent<Rigidbody>()->AddTorque(torque); }
};

TEST_F(RigidbodyTest, AForceActsForOneStepAndAnImpulseAtOnceBothScaledByMass) {
    struct Case {
        ForceMode mode;
        float mass;
        Vector3 push;
        Vector3 change;  // force * step / mass, or impulse / mass
    };
    // The expected changes rest on a fixed step of 0.02 s: 50 * 0.02 / 1 = 1, and 20 * 0.02 / 4 =
    // 0.1. The impulse ignores the step: 3 / 2 = 1.5.
    const Case cases[] = {
        {ForceMode::Force, 1, {50, 0, 0}, {1, 0, 0}},
        {ForceMode::Force, 4, {0, 20, -100}, {0, 0.1f, -0.5f}},
        {ForceMode::Impulse, 2, {3, 0, 1}, {1.5f, 0, 0.5f}},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mass);
        // Bodies from earlier cases stay in the same world, so each new one is placed 10 further
        // along x, out of reach of the others.
        Rigidbody* body = MakeFloatingBody(x += 10, c.mass);
        body->AddForce(c.push, c.mode);
        OneStep();
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(body->velocity()[axis], c.change[axis], 1e-5f);
        OneStep();  // spent: the next step adds nothing
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(body->velocity()[axis], c.change[axis], 1e-5f);
    }
}

TEST_F(RigidbodyTest, FrozenAxesKeepTheirRotationUnderTorque) {
    struct Case {
        bool freezeY;
        bool turnsAboutY;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.freezeY);
        Rigidbody* body = MakeFloatingBody(c.freezeY ? 20 : 40, 1);
        // X and z are frozen in both cases; only y differs, so the y part of the torque is the
        // only one that may show.
        body->FreezeRotation(true, c.freezeY, true);
        body->gameObject()->AddComponent<Spinner>()->torque = {3, 5, 2};
        const Quaternion start = body->transform()->rotation();
        world.Run(1);
        const Vector3 up = body->transform()->up();
        EXPECT_NEAR(up.y, 1.0f, 1e-5f);  // never tipped about x or z
        EXPECT_NEAR(body->angularVelocity().x, 0.0f, 1e-6f);
        EXPECT_NEAR(body->angularVelocity().z, 0.0f, 1e-6f);
        // The dot product of two unit quaternions is the cosine of half the angle between them, so
        // 0 here means not turned. The absolute value is needed because q and -q are the same
        // rotation.
        const float turned = 1 - std::abs(glm::dot(start, body->transform()->rotation()));
        if (c.turnsAboutY) {
            EXPECT_GT(turned, 0.01f);
        } else {
            EXPECT_NEAR(turned, 0.0f, 1e-6f);
        }
    }
}

TEST_F(RigidbodyTest, GravityPullsOnlyDynamicBodiesThatUseIt) {
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    struct Case {
        bool useGravity;
        bool kinematic;
        float speedAfterHalfASecond;
    };
    // Half a second of -9.81 gives about -4.905. The third body has gravity switched on but is
    // kinematic, so it must stay still.
    const Case cases[] = {{true, false, -9.81f * 0.5f}, {false, false, 0}, {true, true, 0}};
    std::vector<Rigidbody*> bodies;
    float x = 0;
    for (const Case& c : cases) {
        Rigidbody* body = MakeFloatingBody(x += 10, 1);
        body->SetUseGravity(c.useGravity);
        body->SetKinematic(c.kinematic);
        bodies.push_back(body);
    }
    world.Run(0.5);
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(bodies[i]->velocity().y, cases[i].speedAfterHalfASecond, 1e-3f);
        if (cases[i].speedAfterHalfASecond == 0) {
            // Compared exactly, because a body that never moved has no rounding error to allow
            // for.
            EXPECT_EQ(bodies[i]->transform()->position().y, 10.0f);
        }
    }

    // The world's gravity reaches bodies already falling.
    Physics::SetGravity({0, -2, 0});
    // The first body already falls at about -4.905, so only the change is measured: -2 * 0.5 = -1.
    const float before = bodies[0]->velocity().y;
    world.Run(0.5);
    EXPECT_NEAR(bodies[0]->velocity().y - before, -1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, BadSettingsAreRefusedWithALogLine) {
    Rigidbody* body = MakeFloatingBody(0, 2);
    LogCapture log;
    body->SetMass(0);
    body->SetMass(-1);
    // A NaN that got in would spread to the velocity, which is why it is read again after the
    // world has run.
    body->AddForce({NAN, 0, 0});
    EXPECT_EQ(log.Count("Rigidbody mass must be a finite number above zero"), 2);
    EXPECT_TRUE(log.Contains("Rigidbody force on 'body' must be finite"));
    EXPECT_EQ(body->mass(), 2.0f);
    world.Run(0.1);
    EXPECT_EQ(body->velocity(), Vector3(0, 0, 0));
}

}  // namespace
