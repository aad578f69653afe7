/*
 * Follows the texture offset of a scrolling material frame by frame and checks both the size and
 * the timing of its steps. The scroller picks a random start between 0 and 1, which serves as the
 * first offset and also as the delay in seconds before the first step. A watcher records the
 * changes, first at normal speed, then again after the game has been held at time scale 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/city/UVScroller.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

TEST(UVScrollerTest, FromItsRandomStartTheWaveStepsAFiftiethEveryTenthOfASecondOnGameTime) {
    testing_support::TestWorld world;
    auto water = std::make_shared<engine::Material>("Water");
    engine::GameObject* sea = engine::GameObject::Create("Sea");
    auto* renderer = sea->AddComponent<engine::MeshRenderer>();
    renderer->sharedMaterials = {water};
    auto* scroller = sea->AddComponent<UVScroller>();
    world.Frame();
    const double started = engine::Time::timeAsDouble();
    const float start = scroller->offset().y;
    ASSERT_GE(start, 0);
    ASSERT_LE(start, 1);

    struct Step {
        double time;
        float offset;
    };
    std::vector<Step> steps;
    // Runs until game time has moved on by the given seconds, so it must not be called at time
    // scale 0: the clock would stand still and the loop would not end.
    auto watch = [&](double seconds) {
        const double end = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < end) {
            const float before = renderer->material()->mainTextureOffset.y;
            world.Frame();
            const engine::Vector2 now = renderer->material()->mainTextureOffset;
            EXPECT_EQ(now.x, 0);
            if (now.y != before) steps.push_back({engine::Time::timeAsDouble(), now.y});
        }
    };
    // The first step comes less than 0.05 s after the delay and eight more take at most 0.12 s
    // each, 1.01 s together, so 1.02 s is enough for the nine steps required below.
    watch(start + 1.02);
    ASSERT_GE(steps.size(), 9u);
    EXPECT_GE(steps[0].time - started, start);  // not before the random start
    EXPECT_LT(steps[0].time - started, start + 0.05);
    for (size_t i = 0; i < steps.size(); ++i) {
        // With a start of 0.3 the recorded offsets are 0.35, 0.40, 0.45 and so on.
        EXPECT_NEAR(steps[i].offset, start + 0.05f * (i + 1), 1e-4f) << i;
        if (i > 0) {
            EXPECT_GE(steps[i].time - steps[i - 1].time, 0.1 - 1e-6) << i;
            EXPECT_LT(steps[i].time - steps[i - 1].time, 0.1 + 0.02) << i;
        }
    }
    EXPECT_EQ(water->mainTextureOffset.y, 0);  // its own copy of the material moves

    // The old size is also the index of the first step taken after the pause.
    const size_t before = steps.size();
    engine::Time::SetTimeScale(0);
    // Counted in frames because game time does not advance here.
    for (int frame = 0; frame < 120; ++frame) world.Frame();
    EXPECT_EQ(renderer->material()->mainTextureOffset.y, steps.back().offset);
    engine::Time::SetTimeScale(1);
    watch(0.2);
    ASSERT_GT(steps.size(), before);
    EXPECT_NEAR(steps[before].offset, steps[before - 1].offset + 0.05f, 1e-4f);
}

}  // namespace
