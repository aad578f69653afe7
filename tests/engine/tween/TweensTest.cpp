/*
 * Drives tweens frame by frame with a fixed step and checks positions, values and completion
 * callbacks at exact moments. A tween is started through Tweening(), is tied to a GameObject and
 * advances inside Runtime::Tick with scaled time, after Update and before LateUpdate. It ends by
 * reaching its target, by Kill or with its object, and only the first of these runs the
 * completion. The steps are quarters of a second, so elapsed fractions such as 0.25 and 0.5 carry
 * no rounding error.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// OutCubic is 1 - (1 - t)^3: at t = 0.25 that is 1 - 0.421875 = 0.578125. Fractions outside 0 to 1
// are clamped, so -0.5 gives 0 and 2 gives 1.
TEST(EasingTest, LinearAndOutCubicAtFractionsOfTheTween) {
    struct Case {
        float t;
        float linear;
        float outCubic;
    };
    const Case cases[] = {
        {-0.5f, 0, 0}, {0, 0, 0}, {0.25f, 0.25f, 0.578125f}, {0.5f, 0.5f, 0.875f}, {0.75f, 0.75f, 0.984375f},
        {1, 1, 1},     {2, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, c.t), c.linear) << c.t;
        EXPECT_FLOAT_EQ(Evaluate(Ease::OutCubic, c.t), c.outCubic) << c.t;
    }
}

class TweensTest : public ::testing::Test {
protected:
    // Frames of a quarter of a second keep the fractions exact.
    void Quarters(int count) {
        for (int i = 0; i < count; ++i) world.runtime.Tick(0.25f);
    }

    // Must stay declared before object: members are initialised in declaration order, and the
    // Crate is created with this world in place.
    testing_support::TestWorld world;
    GameObject* object = GameObject::Create("Crate");
    int completed = 0;
};

TEST_F(TweensTest, MovesAndValuesFollowTheirEasingAndCompleteOnceAtTheTarget) {
    GameObject* lift = GameObject::Create("Lift");
    // The non-zero x and z would expose a MoveY that writes the whole position.
    lift->transform()->SetPosition({2, 0, 1});
    float value = 2;
    Tweening().Move(object, {8, 4, 0}, 1, Ease::Linear, [&] { ++completed; });
    Tweening().MoveY(lift, 10, 2, Ease::OutCubic, [&] { ++completed; });
    Tweening().Value(
        object, [&] { return value; }, [&](float v) { value = v; }, 10, 2, Ease::OutCubic,
        [&] { ++completed; });

    // Half a second is t = 0.5 for the one-second move but t = 0.25 for the two-second tweens,
    // hence the factor 0.578125: the height is 5.78125 and the value 2 + 4.625 = 6.625.
    Quarters(2);
    EXPECT_EQ(object->transform()->position(), (Vector3{4, 2, 0}));
    EXPECT_NEAR(lift->transform()->position().y, 10 * 0.578125f, 1e-4f);
    EXPECT_NEAR(value, 2 + 8 * 0.578125f, 1e-4f);
    lift->transform()->SetPosition(
        {5, lift->transform()->position().y, 7});  // only the height is the tween's

    // At one second the linear move ends and makes the only completion so far. The other two are
    // at t = 0.5, where OutCubic gives 0.875.
    Quarters(2);
    EXPECT_EQ(object->transform()->position(), (Vector3{8, 4, 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(lift->transform()->position().y, 10 * 0.875f, 1e-4f);
    EXPECT_EQ(lift->transform()->position().x, 5);
    EXPECT_EQ(lift->transform()->position().z, 7);
    EXPECT_NEAR(value, 2 + 8 * 0.875f, 1e-4f);

    // Runs to three seconds, one past the end of the longer tweens. The end values are compared
    // exactly, and a count still at 3 shows that no completion ran twice.
    Quarters(8);
    EXPECT_EQ(lift->transform()->position(), (Vector3{5, 10, 7}));
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(Tweening().RunningCount(), 0u);
}

TEST_F(TweensTest, ACompletionMayStartTheNextTween) {
    Tweening().MoveY(object, 1, 0.5f, Ease::Linear, [&] {
        ++completed;
        Tweening().MoveY(object, 0, 0.5f, Ease::Linear, [&] { ++completed; });
    });
    Quarters(2);
    // The follow-up tween is added while the tweens are being advanced and must wait for the next
    // frame. Had it moved in this one, the height would already be 0.5.
    EXPECT_EQ(object->transform()->position().y, 1);
    EXPECT_EQ(completed, 1);
    Quarters(1);
    EXPECT_EQ(object->transform()->position().y, 0.5f);
    Quarters(1);
    EXPECT_EQ(object->transform()->position().y, 0);
    EXPECT_EQ(completed, 2);
}

TEST_F(TweensTest, APausedGameHoldsEveryTween) {
    Tweening().Move(object, {4, 0, 0}, 1, Ease::Linear, [&] { ++completed; });
    Quarters(1);
    // With a time scale of 0 the 20 frames below add no tween time. The quarter already run counts
    // on, so three more after the scale is restored finish the move.
    Time::SetTimeScale(0);
    Quarters(20);
    EXPECT_EQ(object->transform()->position().x, 1);
    EXPECT_EQ(completed, 0);
    Time::SetTimeScale(1);
    Quarters(3);
    EXPECT_EQ(object->transform()->position().x, 4);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, ADestroyedObjectOrAKilledTweenEndsWithoutItsCompletion) {
    GameObject* other = GameObject::Create("Other");
    float value = 0;
    Tweening().Move(object, {4, 0, 0}, 1, Ease::Linear, [&] { ++completed; });
    Tweening().Value(
        object, [&] { return value; }, [&](float v) { value = v; }, 4, 1, Ease::Linear, [&] { ++completed; });
    const TweenId killed = Tweening().MoveY(other, 4, 1, Ease::Linear, [&] { ++completed; });
    Quarters(1);
    // The object still exists during the coming frame, so its tweens may advance once more. That
    // is why the value is sampled after that frame and then has to stay put.
    Destroy(object);  // gone at the end of the next frame
    Tweening().Kill(killed);
    Quarters(1);
    const float left = value;
    Quarters(8);
    // An ended tween must not jump to its target of 4.
    EXPECT_LT(left, 4);
    EXPECT_EQ(value, left);
    // Kill takes effect at once: the height stays at 4 * 0.25 = 1 from the single frame before it.
    EXPECT_EQ(other->transform()->position().y, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweening().RunningCount(), 0u);
}

// Starts a tween in its Update and notes where the object is by LateUpdate of the same frame.
class Starter : public Behaviour {
public:
    // Negative means not noted yet, so only the first LateUpdate is recorded.
    float seenInLateUpdate = -1;
    void Update() override {
        if (!started) Tweening().Move(gameObject(), {1, 0, 0}, 1);
        started = true;
    }
    void LateUpdate() override {
        if (seenInLateUpdate < 0) seenInLateUpdate = transform()->position().x;
    }

private:
    bool started = false;
};

TEST_F(TweensTest, ATweenStartedInUpdateAdvancesBeforeLateUpdateOfThatFrame) {
    auto* starter = object->AddComponent<Starter>();
    Quarters(1);
    // 0 would mean that tweens advance before Update or after LateUpdate. 0.25 after a quarter of
    // a second also shows that a tween started without an easing is linear.
    EXPECT_EQ(starter->seenInLateUpdate, 0.25f);
}

}  // namespace
