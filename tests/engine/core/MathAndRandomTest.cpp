/*
 * Checks that Euler angles survive the trip through a quaternion, and that seeded random draws
 * repeat and stay within their ranges.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(MathTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 90.5f, 0}, {45, 180, 270}, {300, 10, 5}};
    for (const Vector3& degrees : cases) {
        const Quaternion q = EulerRotation(degrees);
        const Quaternion back = EulerRotation(EulerAngles(q));
        // Rotations are compared rather than angles, since different angles can describe the same
        // turn. q and -q are also the same rotation, hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f)
            << degrees.x << " " << degrees.y << " " << degrees.z;
    }
    // Angles come back without a negative sign: -90 + 360 = 270.
    EXPECT_NEAR(EulerAngles(EulerRotation({0, -90, 0})).y, 270, 1e-3);
}

TEST(RandomTest, SameSeedSameDrawsAndRangesHoldTheirEnds) {
    RandomSource a(42), b(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    bool sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        const int32_t drawn = a.Range(3, 6);
        ASSERT_GE(drawn, 3);
        ASSERT_LT(drawn, 6);  // the upper end of an integer range is never drawn
        sawMax |= drawn == 5;
        const float f = a.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMax);
    // An empty or reversed range yields its first argument.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
}
