/*
 * Measures how props are turned and scaled at random, over 800 of them made in one world. Half ask
 * for scaling, and one frame is run before the transforms are read. Limits are checked prop by
 * prop, while the extremes gathered over a whole group show that the random values fill their
 * range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/city/RandomRotator.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

TEST(RandomRotatorTest, APropIsTiltedAtMost19DegreesTurnedAnyWayAndScaledOnlyWhenAsked) {
    testing_support::TestWorld world;
    std::vector<engine::GameObject*> plain, scaled;
    for (int i = 0; i < 400; ++i) {
        for (bool useScale : {false, true}) {
            engine::GameObject* prop = engine::GameObject::Create("Tree");
            prop->AddComponent<RandomRotator>()->useScale = useScale;
            (useScale ? scaled : plain).push_back(prop);
        }
    }
    world.Frame();

    // The scale extremes start on the wrong side of their limits, 2 above 1.25 and 0 below 0.75,
    // so the first scaled prop replaces both.
    float steepest = 0, smallest = 2, largest = 0;
    float yawLow = 360, yawHigh = 0;
    for (engine::GameObject* prop : plain) {
        const engine::Transform& transform = *prop->transform();
        // Rounding can leave up.y a hair above 1, where acos gives NaN, so the value is clamped
        // first.
        const float tilt = glm::degrees(std::acos(std::clamp(transform.up().y, -1.0f, 1.0f)));
        EXPECT_LE(tilt, 19 + 1e-2f);
        steepest = std::max(steepest, tilt);
        const engine::Vector3 ahead = transform.forward();
        // atan2 gives -180 to 180 degrees, so adding 180 makes it 0 to 360: a prop facing straight
        // along +z reads 180.
        const float yaw = glm::degrees(std::atan2(ahead.x, ahead.z)) + 180;
        yawLow = std::min(yawLow, yaw);
        yawHigh = std::max(yawHigh, yaw);
        EXPECT_EQ(transform.localScale(), engine::Vectors::one);
    }
    EXPECT_GT(steepest, 18.9f);
    EXPECT_LT(yawLow, 20.0f);
    EXPECT_GT(yawHigh, 340.0f);
    for (engine::GameObject* prop : scaled) {
        const engine::Vector3 scale = prop->transform()->localScale();
        EXPECT_EQ(scale.y, scale.x);
        EXPECT_EQ(scale.z, scale.x);
        EXPECT_GE(scale.x, 0.75f);
        EXPECT_LE(scale.x, 1.25f);
        smallest = std::min(smallest, scale.x);
        largest = std::max(largest, scale.x);
    }
    EXPECT_LT(smallest, 0.8f);
    EXPECT_GT(largest, 1.2f);
}

}  // namespace
