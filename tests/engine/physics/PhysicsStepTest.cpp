/*
 * Checks how game time becomes physics steps and whether the outcome can be repeated. One test
 * counts fixed steps while paused and after resuming, and the other plays a crowded scene twice in
 * separate worlds and compares the final poses.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PhysicsScene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class CountFixedSteps : public Behaviour {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST(PhysicsStepTest, APausedGameRunsNoPhysicsSteps) {
    testing_support::TestWorld world;
    GameObject* ball = physics_scene::MakeBall("ball", {0, 3, 0}, 0.5f);
    auto* steps = ball->AddComponent<CountFixedSteps>();
    // Frames still run at scale 0, but no game time builds up for a step to use.
    Time::SetTimeScale(0);
    world.Run(1);
    EXPECT_EQ(steps->steps, 0);
    // Exact equality is meant: without a step nothing may touch the position, not even by
    // rounding.
    EXPECT_EQ(ball->transform()->position(), Vector3(0, 3, 0));
    EXPECT_EQ(ball->GetComponent<Rigidbody>()->velocity(), Vector3(0, 0, 0));

    Time::SetTimeScale(1);
    world.Run(0.5);
    // Half a second at 0.02 s a step. Catching up on the paused second would give 75.
    EXPECT_EQ(steps->steps, 25);
    EXPECT_LT(ball->transform()->position().y, 2.0f);
}

// Balls and crates tumbling onto a floor and each other, and a walker pushing into a wall.
std::vector<float> PlayTumblingScene() {
    // Local to the call, so each playthrough starts from a world of its own.
    testing_support::TestWorld world;
    physics_scene::MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20});
    physics_scene::MakeBox("wall", {6, 1, 0}, {1, 2, 6});
    std::vector<GameObject*> bodies{physics_scene::MakeWalker("walker", {0, 1, 0}, {3, 0, 0})};
    for (int i = 0; i < 6; ++i) {
        // The offsets grow with i, so the bodies arrive one after another and off centre: ball 2
        // starts at (0.6, 4.2, 0.4).
        bodies.push_back(physics_scene::MakeBall("ball", {0.3f * i, 2.0f + 1.1f * i, 0.2f * i}, 0.5f));
        GameObject* crate = physics_scene::MakeBox("crate", {-0.25f * i, 1.5f + 1.2f * i, 1.0f}, {1, 1, 1});
        crate->transform()->SetEulerAngles({10.0f * i, 20.0f * i, 5.0f});
        crate->AddComponent<Rigidbody>()->SetMass(1 + i);
        bodies.push_back(crate);
    }
    world.Run(4);
    std::vector<float> state;
    for (GameObject* body : bodies) {
        const Vector3 p = body->transform()->position();
        const Quaternion q = body->transform()->rotation();
        // Seven numbers a body in a fixed order, 91 for the 13 bodies.
        state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return state;
}

TEST(PhysicsStepTest, TheSameSceneTwiceEndsInTheSamePlacesBitForBit) {
    const std::vector<float> first = PlayTumblingScene();
    const std::vector<float> second = PlayTumblingScene();
    // Must hold first, since memcmp reads the first length from both buffers.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
