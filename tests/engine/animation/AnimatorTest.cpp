#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto controller = std::make_shared<AnimatorController>();
        controller->name = "Timer";
        controller->layers.push_back({"Base Layer", {{"Timer_Idle", 1}, {"Timer_Blink", 2}}, ""});
        animator = GameObject::Create("timer")->AddComponent<Animator>();
        animator->SetController(controller);
    }

    testing_support::TestWorld world;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndPlaySwitchesAtOnce) {
    EXPECT_EQ(animator->CurrentStateName(), "Timer_Idle");
    world.Run(0.5);
    animator->Play("Timer_Blink");
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Timer_Blink"));
    EXPECT_FLOAT_EQ(info.length, 2);
    EXPECT_FLOAT_EQ(info.normalizedTime, 0);

    world.Run(0.5);
    animator->Play("Timer_Blink");  // playing it again starts it over
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0);
    EXPECT_EQ(animator->CurrentStateName(1), "");  // no such layer
}

TEST_F(AnimatorTest, AnUnknownStateIsOneWarningAndChangesNothing) {
    world.Run(0.5);
    LogCapture log;
    animator->Play("Timer_Spin");
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Animator: no state Timer_Spin"));
    EXPECT_EQ(animator->CurrentStateName(), "Timer_Idle");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5, 1e-4);

    auto* bare = GameObject::Create("bare")->AddComponent<Animator>();
    bare->Play("Timer_Idle");
    EXPECT_TRUE(log.Contains("Animator: no state Timer_Idle"));
    EXPECT_EQ(bare->CurrentStateName(), "");
}

TEST_F(AnimatorTest, NormalizedTimeFollowsGameTime) {
    animator->Play("Timer_Blink");
    world.Run(1);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5, 1e-4);
    world.Run(2);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.5, 1e-4);

    Time::SetTimeScale(0);  // a window is open
    world.Run(3);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.5, 1e-4);

    Time::SetTimeScale(2);
    world.Run(0.5);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 2, 1e-4);
}

TEST_F(AnimatorTest, ParametersAreKeptByNameWithoutTransitions) {
    animator->SetBool("hurry", true);
    animator->SetInteger("stage", 3);
    animator->SetFloat("speed", 0.25f);
    animator->SetTrigger("hit");
    EXPECT_TRUE(animator->GetBool("hurry"));
    EXPECT_EQ(animator->GetInteger("stage"), 3);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.25f);
    EXPECT_TRUE(animator->GetBool("hit"));
    animator->ResetTrigger("hit");
    EXPECT_FALSE(animator->GetBool("hit"));
    EXPECT_FALSE(animator->GetBool("never set"));
    EXPECT_EQ(animator->GetInteger("never set"), 0);

    // A new controller keeps them.
    animator->SetController(std::make_shared<AnimatorController>());
    EXPECT_EQ(animator->GetInteger("stage"), 3);
    EXPECT_EQ(animator->layerCount(), 0);
}

TEST_F(AnimatorTest, BrokenControllerDataIsReported) {
    auto controller = std::make_shared<AnimatorController>();
    controller->layers.push_back({"Base Layer", {{"Still", 0}}, "Missing"});
    controller->layers.push_back({"Overlay", {{"Still", 0}}, ""});
    LogCapture log;
    animator->SetController(controller);
    EXPECT_TRUE(log.Contains("Animator: no state Missing"));
    EXPECT_EQ(log.Count("Animator: state Still has no length"), 2);
    EXPECT_EQ(animator->CurrentStateName(0), "");
    EXPECT_EQ(animator->CurrentStateName(1), "Still");
    world.Run(1);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, 0);
}

}  // namespace
