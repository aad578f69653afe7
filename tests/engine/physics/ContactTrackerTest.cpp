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

// A step that finds the very pairs of the last one changes no contact, but each pair keeps the point it
// was last found at (an end is told with it); a volume dropped in between begins afresh.
TEST(ContactTrackerTest, AnUnchangedStepKeepsTheNewPointsAndADroppedVolumeBeginsAgain) {
    const ObjectId a{2, 1}, b{5, 1}, c{9, 1};
    ContactTracker tracker;
    std::vector<ContactPair> began, ended;
    auto step = [&](const Vector3& point) {
        tracker.Update(
            {ContactTracker::MakePair(b, c, false, point), ContactTracker::MakePair(a, b, false, point)},
            began, ended);
    };
    step({1, 0, 0});
    EXPECT_EQ(began.size(), 2u);
    step({2, 0, 0});
    EXPECT_TRUE(began.empty());
    EXPECT_TRUE(ended.empty());
    tracker.Update({ContactTracker::MakePair(a, b, false, {3, 0, 0})}, began, ended);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_TRUE(ended[0].first == b && ended[0].second == c);
    EXPECT_EQ(ended[0].point, Vector3(2, 0, 0));

    step({4, 0, 0});
    step({4, 0, 0});
    tracker.Drop(a);
    EXPECT_FALSE(tracker.Touching(a, b));
    step({5, 0, 0});
    ASSERT_EQ(began.size(), 1u);
    EXPECT_TRUE(began[0].first == a && began[0].second == b);
    EXPECT_TRUE(ended.empty());
    tracker.Drop(a);
    tracker.Update({}, began, ended);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_TRUE(ended[0].first == b && ended[0].second == c);
}

}  // namespace
