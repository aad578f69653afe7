/*
 * Tests the skin glow of a fire breath, first as a function of the seconds left and then as the
 * colour found on the material frame by frame. The second test presses the fire breath button in a
 * full monster scene and follows the countdown to its end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RenderSettings.h"
#include "game/monster/MonsterScene.h"

using namespace Marnivo;

namespace {

bool Near(const engine::Color& a, const engine::Color& b) {
    const auto close = [](float x, float y) { return std::abs(x - y) < 1e-5f; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

TEST(FirebreathEmissionIntensityTest, RisesToTwoHoldsThenFadesWithTheLastSecond) {
    // Down to 2.5 s left the value is 4.5 - left, so 3 gives 1.5. It holds at 2 until 1 s and then
    // equals the time left, so it steps from 2 at 1 s to 0.99 at 0.99 s.
    const std::pair<float, float> cases[] = {{4.5f, 0}, {4, 0.5f}, {3, 1.5f},      {2.5f, 2},
                                             {1.5f, 2}, {1, 2},    {0.99f, 0.99f}, {0.25f, 0.25f}};
    for (auto [left, intensity] : cases)
        EXPECT_FLOAT_EQ(FirebreathEmission::Intensity(left), intensity) << left;
}

TEST(FirebreathEmissionTest, TheFireGlowOwnsTheSkinWhileTheCountdownRuns) {
    testing_support::MonsterScene scene;
    scene.Build();
    scene.Run(0.2);
    scene.control->OnFireBreathButtonClick();
    const auto glow = [](float left) {
        const engine::Color fire{1, 0.5f, 0, 1};  // the scene's fire colour
        // The intensity passes through the gamma curve before it scales the colour, alpha
        // included.
        const float k = engine::LinearToGamma({FirebreathEmission::Intensity(left), 0, 0, 1}).r;
        return engine::Color{fire.r * k, fire.g * k, fire.b * k, fire.a * k};
    };
    int frames = 0;
    for (; frames < 300; ++frames) {
        scene.Run(0.02);
        const float left = scene.monster->FirebreathTime();
        if (left <= 0) break;
        // Read before or after this frame's countdown; either way the rage glow keeps off it.
        const engine::Color now = scene.Emission();
        ASSERT_TRUE(Near(now, glow(left)) || Near(now, glow(left + 0.02f))) << "frame " << frames;
    }
    // 4.5 s are 225 frames of 0.02 s, and the loop breaks before counting the last.
    EXPECT_NEAR(frames, 224, 1);  // the whole 4.5 s
    scene.Run(0.12);
    EXPECT_EQ(scene.Emission(), (engine::Color{0, 0, 0, 0}));  // the rage glow's black again
}

}  // namespace
