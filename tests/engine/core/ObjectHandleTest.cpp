#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Contacts and query results are ordered by handle, so which handle an object gets decides how a
// level plays: freed handles go to the next objects in a fixed order.
class ObjectHandleTest : public ::testing::Test {
protected:
    struct Handles {
        uint32_t object;
        uint32_t transform;
    };
    static Handles Of(const GameObject* object) {
        return {object->id().index, object->transform()->id().index};
    }
    static void ExpectSame(const Handles& actual, const Handles& expected) {
        EXPECT_EQ(actual.object, expected.object);
        EXPECT_EQ(actual.transform, expected.transform);
    }

    // Four objects; the first and the third are destroyed, in that order.
    void MakeTwoGaps() {
        GameObject* objects[4];
        for (GameObject*& object : objects) object = GameObject::Create("object");
        first = Of(objects[0]);
        third = Of(objects[2]);
        World::Current().Destroy(objects[0]);
        World::Current().Destroy(objects[2]);
        world.Frame();
    }

    testing_support::TestWorld world;
    Handles first{}, third{};
};

TEST_F(ObjectHandleTest, ANewObjectTakesTheHandlesOfTheLastOneDestroyed) {
    MakeTwoGaps();
    ExpectSame(Of(GameObject::Create("new")), third);
    ExpectSame(Of(GameObject::Create("newer")), first);
}

TEST_F(ObjectHandleTest, ANewRunHandsOutTheFreeHandlesLowestFirst) {
    MakeTwoGaps();
    StaticReset::RunAll();  // what a new Runtime does
    ExpectSame(Of(GameObject::Create("new")), first);
    ExpectSame(Of(GameObject::Create("newer")), third);
}

}  // namespace
