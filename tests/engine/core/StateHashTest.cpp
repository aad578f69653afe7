/*
 * Checks that a StateHash shows when two states differ and can say in words where they part. One
 * test hashes the transforms of a live world before and after a change; the other adds named
 * values by hand and compares the reports.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/StateHash.h"
#include "engine/core/Transform.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::StateHash;

StateHash Hash(const engine::World& world) {
    StateHash state;
    state.AddTransforms(world);
    return state;
}

TEST(StateHashTest, TheSmallestChangeToAnyObjectShowsInTheTransforms) {
    testing_support::TestWorld test;
    GameObject* monster = GameObject::Create("monster");
    GameObject* building = GameObject::Create("building");
    // An untouched world must hash the same twice, or the inequalities below would prove nothing.
    EXPECT_EQ(Hash(test.runtime.world()).value(), Hash(test.runtime.world()).value());
    const struct {
        const char* name;
        std::function<void()> change;
    } rows[] = {
        {"moved by a hair",
         [&] {
             monster->transform()->Translate({0, 0, 1e-6f});
         }},
        {"turned", [&] { building->transform()->SetRotation(engine::Quaternion(0.9f, 0, 0.1f, 0)); }},
        {"deactivated", [&] { building->SetActive(false); }},
        {"one more object", [&] { GameObject::Create("debris"); }},
    };
    // The changes pile up in one world, so each row is measured against the state the row before
    // it left.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const StateHash before = Hash(test.runtime.world());
        row.change();
        const StateHash after = Hash(test.runtime.world());
        EXPECT_NE(after.value(), before.value());
        // With a start position of 0, rfind can match only at the very beginning, so this tests
        // for a prefix.
        EXPECT_EQ(after.FirstDifference(before).rfind("transforms: ", 0), 0u)
            << after.FirstDifference(before);
    }
}

TEST(StateHashTest, TheFirstDifferenceNamesThePartAndBothSides) {
    StateHash recorded;
    recorded.Add("score", 80);
    recorded.Add("health", 87.5);
    StateHash replayed = recorded;
    EXPECT_EQ(recorded.FirstDifference(replayed), "");
    replayed.Add("rads", 3);
    EXPECT_EQ(recorded.FirstDifference(replayed, "recorded", "replayed"), "rads: none recorded, 3 replayed");
    // Score agrees at 80 on both sides, so health is the first part to differ.
    StateHash lower;
    lower.Add("score", 80);
    lower.Add("health", 90);
    EXPECT_EQ(recorded.FirstDifference(lower, "recorded", "replayed"), "health: 87.5 recorded, 90 replayed");
    EXPECT_NE(recorded.value(), lower.value());
}

}  // namespace
