#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "game/city/AnimationScript.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

class AnimationScriptTest : public ::testing::Test {
protected:
    AnimationScript* MakeDecoration() {
        engine::GameObject* object = engine::GameObject::Create("Balloon");
        object->transform()->SetPosition({1, 2, 3});
        auto* animation = object->AddComponent<AnimationScript>();
        animation->isAnimated = true;
        return animation;
    }

    testing_support::TestWorld world;
};

TEST_F(AnimationScriptTest, NotAnimatedItStaysStillWhateverElseIsSet) {
    AnimationScript* animation = MakeDecoration();
    animation->isAnimated = false;
    animation->isRotating = animation->isFloating = animation->isScaling = true;
    animation->rotationAngle = {10, 20, 30};
    animation->floatSpeed = 0.1f;
    animation->endScale = {3, 3, 3};
    world.Run(2);
    const engine::Transform& transform = *animation->transform();
    EXPECT_EQ(transform.position(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(transform.rotation(), engine::IdentityRotation());
    EXPECT_EQ(transform.localScale(), engine::Vectors::one);
}

TEST_F(AnimationScriptTest, ItSpinsByItsAngleTimesItsSpeedEverySecond) {
    AnimationScript* animation = MakeDecoration();
    animation->isRotating = true;
    animation->rotationAngle = {0, 90, 0};
    animation->rotationSpeed = 2;
    world.Run(0.25);
    EXPECT_NEAR(animation->transform()->eulerAngles().y, 45, 0.01f);

    // A new speed takes at once: the turn it keeps from frame to frame follows it.
    animation->rotationSpeed = -4;
    world.Run(0.25);
    EXPECT_NEAR(animation->transform()->eulerAngles().y, 315, 0.01f);
}

// Up for one rate, then down and up again for two each; the step is per frame, not per second.
TEST_F(AnimationScriptTest, FloatingTurnsAfterTheFirstRateAndThenEveryTwoRates) {
    AnimationScript* animation = MakeDecoration();
    animation->isFloating = true;
    animation->floatSpeed = 0.01f;
    animation->floatRate = 0.5f;
    std::vector<int> runs;
    float lastY = 2;
    int direction = 0;
    for (int frame = 0; frame < 280; ++frame) {
        world.Frame();
        const float y = animation->transform()->position().y;
        EXPECT_NEAR(std::abs(y - lastY), 0.01f, 1e-5f);
        const int now = y > lastY ? 1 : -1;
        if (now != direction) runs.push_back(0);
        runs.back() += 1;
        direction = now;
        lastY = y;
    }
    ASSERT_GE(runs.size(), 4u);
    EXPECT_NEAR(runs[0], 30, 1);  // up first
    for (size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_NEAR(runs[i], 60, 1) << i;

    engine::Time::SetTimeScale(0);  // paused: no frame time, no float
    world.Run(1);
    EXPECT_EQ(animation->transform()->position().y, lastY);
}

TEST_F(AnimationScriptTest, ScalingEasesTowardsTheEndScaleForOneRateThenBack) {
    AnimationScript* animation = MakeDecoration();
    animation->isScaling = true;
    animation->startScale = {1, 1, 1};
    animation->endScale = {2, 2, 2};
    animation->scaleSpeed = 3;
    animation->scaleRate = 1;
    world.Frame();
    EXPECT_NEAR(animation->transform()->localScale().x, 1 + 3.0f / 60,
                1e-5f);  // speed times the frame of the way
    world.Run(0.95);
    const float grown = animation->transform()->localScale().x;
    EXPECT_GT(grown, 1.9f);
    EXPECT_LT(grown, 2);
    world.Run(0.5);
    const float shrinking = animation->transform()->localScale().x;
    EXPECT_LT(shrinking, grown);
    EXPECT_EQ(animation->transform()->localScale(), engine::Vector3(shrinking));
}

}  // namespace
