#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/city/AnimationScript.h"
#include "game/city/PropAnimator.h"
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

// The scene's one animator moves what is switched on: a decoration switched off, or gone with its
// object, is off its list at once, and one switched on again is back on it.
TEST_F(AnimationScriptTest, OneAnimatorMovesTheDecorationsThatAreSwitchedOn) {
    std::vector<AnimationScript*> windmills;
    for (int i = 0; i < 3; ++i) {
        windmills.push_back(MakeDecoration());
        windmills.back()->isRotating = true;
        windmills.back()->rotationAngle = {0, 90, 0};
    }
    windmills[1]->SetEnabled(false);
    engine::Destroy(windmills[2]->gameObject());
    world.Run(0.5);
    EXPECT_EQ(engine::FindObjectsOfType<PropAnimator>().size(), 1u);
    EXPECT_NEAR(windmills[0]->transform()->eulerAngles().y, 45, 0.01f);
    EXPECT_EQ(windmills[1]->transform()->rotation(), engine::IdentityRotation());

    windmills[1]->SetEnabled(true);
    world.Run(0.5);
    EXPECT_NEAR(windmills[0]->transform()->eulerAngles().y, 90, 0.01f);
    EXPECT_NEAR(windmills[1]->transform()->eulerAngles().y, 45, 0.1f);
}

// Torn down before its decorations (a scene's objects go in any order), the animator leaves them
// nothing to reach; one switched on afterwards gets a new one.
TEST_F(AnimationScriptTest, ADecorationOutlivesItsAnimator) {
    AnimationScript* windmill = MakeDecoration();
    windmill->isRotating = true;
    windmill->rotationAngle = {0, 90, 0};
    world.Frame();
    engine::Destroy(engine::FindObjectOfType<PropAnimator>()->gameObject());
    world.Frame();
    windmill->SetEnabled(false);
    windmill->SetEnabled(true);
    const engine::Quaternion before = windmill->transform()->rotation();
    world.Run(0.5);
    EXPECT_NE(windmill->transform()->rotation(), before);
    EXPECT_EQ(engine::FindObjectsOfType<PropAnimator>().size(), 1u);
}

}  // namespace
