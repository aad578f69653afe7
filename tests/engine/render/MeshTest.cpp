/*
 * Checks that a MeshFilter's mesh() copies the shared mesh on first use, puts the copy into
 * sharedMesh and returns that same copy afterwards, so UV edits on one car leave a parked one
 * alone.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

TEST(MeshTest, OwnCopyTakesUvChangesWithoutTouchingTheSharedMesh) {
    testing_support::TestWorld world;
    auto body = std::make_shared<Mesh>();
    body->name = "CarBody";
    body->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    body->uv = {{0, 0}, {1, 0}, {0, 0.125f}};

    auto* car = GameObject::Create("car")->AddComponent<MeshFilter>();
    auto* parked = GameObject::Create("parked")->AddComponent<MeshFilter>();
    car->sharedMesh = body;
    parked->sharedMesh = body;

    const MeshPtr own = car->mesh();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, body);
    // Each row is an eighth of the atlas high, so three rows up turn the third vertex's 0.125 into
    // 0.125 + 0.375 = 0.5, the value expected below.
    for (Vector2& uv : own->uv) uv.y += 3 * 0.125f;  // another colour row of the atlas

    EXPECT_FLOAT_EQ(body->uv[2].y, 0.125f);
    EXPECT_EQ(parked->sharedMesh, body);
    // Pointer equality: a second copy would lose the UV edits made through own.
    EXPECT_EQ(car->mesh(), own) << "copied once";
    EXPECT_EQ(car->sharedMesh, own);
    EXPECT_FLOAT_EQ(car->mesh()->uv[2].y, 0.5f);
    EXPECT_EQ(car->mesh()->vertices, body->vertices);

    LogCapture log;
    auto* empty = GameObject::Create("empty")->AddComponent<MeshFilter>();
    // With no shared mesh there is nothing to copy, so the result is null and a message names the
    // object.
    EXPECT_EQ(empty->mesh(), nullptr);
    EXPECT_TRUE(log.Contains("MeshFilter on 'empty' has no mesh"));
}

}  // namespace
}  // namespace engine
