#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/ContactTracker.h"

using namespace engine;

namespace {

// Bullet may find a pair twice in one step and in any order; what begins and ends comes out in handle
// order, and of a repeated pair the first one found is told (with its point).
TEST(ContactTrackerTest, BeginsAndEndsComeInHandleOrderAndARepeatKeepsItsFirstPoint) {
    const ObjectId a{3, 1}, b{3, 2}, c{7, 1};
    ContactTracker tracker;
    std::vector<ContactPair> began, ended;

    tracker.Update(
        {ContactTracker::MakePair(c, b, false, {1, 0, 0}), ContactTracker::MakePair(a, c, true, {2, 0, 0}),
         ContactTracker::MakePair(b, c, false, {3, 0, 0})},
        began, ended);
    ASSERT_EQ(began.size(), 2u);
    EXPECT_TRUE(began[0].first == a && began[0].second == c && began[0].trigger);
    EXPECT_TRUE(began[1].first == b && began[1].second == c);
    EXPECT_EQ(began[1].point, Vector3(1, 0, 0));
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(tracker.Touching(c, b));

    tracker.Update({ContactTracker::MakePair(c, a, true, {2, 0, 0})}, began, ended);
    EXPECT_TRUE(began.empty());
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_TRUE(ended[0].first == b && ended[0].second == c);
    EXPECT_FALSE(tracker.Touching(b, c));
    EXPECT_TRUE(tracker.Touching(a, c));
}

}  // namespace
