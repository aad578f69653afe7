/*
 * Checks the glow of the monster's skin during rage, first as bare intensity arithmetic and then
 * as the emission colour in a running scene. The intensity calls share an ignition variable that
 * carries the climb from one tick to the next, so their order matters. The scene tests start a
 * rage, let time pass and compare the skin with the colour expected for the rage left.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderSettings.h"
#include "game/monster/MonsterScene.h"

using namespace Marnivo;

namespace {

TEST(PlayerRageEmissionIntensityTest, ClimbsFromZeroOverTheIgnitionThenFollowsTheRageLeft) {
    struct Tick {
        float rage;
        float intensity;
    };
    // One tick every tenth of a second, from the start of the glow with an ignition of 2 s.
    const Tick ticks[] = {
        {11, 0},
        {11, 1.145f},
        {11, 2.28f},
        {11, 3.405f},
        {11, 4.52f},
        {11, 5.625f},
        {11, 6.72f},
        {11, 7.805f},
        {11, 8.88f},
        {11, 9.945f},
        {11, 11},
        {10.9f, 10.9f},
        {0, 0},  // rage over:
                 // ignition again
        {5, 0.545f},
    };
    // Carried from call to call, so the ticks must run in order. Climbing step n fits n/10 * (rage
    // + (1 - n/10) / 2): step 1 gives 0.1 * 11.45 = 1.145 and step 5 gives 0.5 * 11.25 = 5.625.
    // The tick without rage starts the climb over, so the next one is step 1 again: 0.1 * 5.45 =
    // 0.545.
    float ignition = 2;
    for (size_t i = 0; i < std::size(ticks); ++i) {
        EXPECT_NEAR(PlayerRageEmission::Intensity(ticks[i].rage, 2, ignition), ticks[i].intensity, 1e-4)
            << "tick " << i;
    }
}

TEST(PlayerRageEmissionIntensityTest, WithoutIgnitionTheGlowIsTheRageLeft) {
    float ignition = 0;
    // Has to be exactly 0; a NaN from dividing zero by zero would fail the comparison.
    EXPECT_EQ(PlayerRageEmission::Intensity(0, 0, ignition), 0);
    EXPECT_EQ(PlayerRageEmission::Intensity(11, 0, ignition), 11);
}

// The fixture leaves Build to the tests, so that one of them can change the scene data first.
class PlayerRageEmissionTest : public ::testing::Test {
protected:
    // The skin's emission colour scaled by the gamma of an intensity.
    static engine::Color Glow(float intensity) {
        // The three channels are equal, so red alone gives the factor.
        const float k = engine::LinearToGamma({intensity, intensity, intensity, 1}).r;
        const engine::Color& c = testing_support::MonsterScene::kSkinEmission;
        return {c.r * k, c.g * k, c.b * k, c.a * k};
    }
    static void ExpectNear(const engine::Color& actual, const engine::Color& expected, float tolerance) {
        EXPECT_NEAR(actual.r, expected.r, tolerance);
        EXPECT_NEAR(actual.g, expected.g, tolerance);
        EXPECT_NEAR(actual.b, expected.b, tolerance);
        EXPECT_NEAR(actual.a, expected.a, tolerance);
    }

    testing_support::MonsterScene scene;
};

TEST_F(PlayerRageEmissionTest, TheSkinGlowsWithTheRageAndGoesBlackWhenItEnds) {
    scene.Build();
    scene.Run(0.2);
    EXPECT_EQ(scene.Emission(), (engine::Color{0, 0, 0, 0}));
    scene.monster->GoRage();
    scene.Run(0.1);
    EXPECT_LT(scene.Emission().r, Glow(3).r);  // still igniting
    // Now 1.2 s into the rage, past the climb of about one second.
    scene.Run(1.1);
    ExpectNear(scene.Emission(), Glow(scene.monster->RageTime()), 0.02f);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.monster->RageTime() == 0; }, 11));
    // Slightly more than one tick of a tenth of a second, so the glow has been updated at least
    // once since the rage ended.
    scene.Run(0.12);
    EXPECT_EQ(scene.Emission(), (engine::Color{0, 0, 0, 0}));
}

TEST_F(PlayerRageEmissionTest, TheIgnitionTimeComesFromTheMonstersSettings) {
    scene.data.monsters[0].movementSettings.ragePreIgnitionTime = 0;
    scene.Build();
    scene.monster->GoRage();
    scene.Run(0.12);
    ExpectNear(scene.Emission(), Glow(scene.monster->RageTime()), 0.02f);  // full at once
}

}  // namespace
