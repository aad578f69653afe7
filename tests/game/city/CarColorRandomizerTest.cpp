/*
 * Gives 300 cars one shared mesh and checks that each car's own copy has its texture coordinates
 * moved up by a whole number of eighths, from 0 to 8. The move must be the same for each vertex,
 * leave x alone and not reach the shared mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/city/CarColorRandomizer.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

TEST(CarColorRandomizerTest, EachCarShiftsItsOwnBodyMeshByOneOfNineEighthRows) {
    testing_support::TestWorld world;
    auto atlas = std::make_shared<engine::Mesh>();
    atlas->vertices = {{0, 0, 0}, {1, 0, 0}};
    atlas->uv = {{0.2f, 0.05f}, {0.7f, 0.1f}};
    std::vector<engine::MeshFilter*> bodies;
    for (int i = 0; i < 300; ++i) {
        engine::GameObject* car = engine::GameObject::Create("Car");
        engine::GameObject* body = engine::GameObject::Create("Body", car);
        bodies.push_back(body->AddComponent<engine::MeshFilter>());
        bodies.back()->sharedMesh = atlas;
        car->AddComponent<CarColorRandomizer>()->carMesh = body->AddComponent<engine::MeshRenderer>();
    }
    world.Frame();

    std::set<int> rows;
    for (engine::MeshFilter* body : bodies) {
        const std::vector<engine::Vector2>& uv = body->mesh()->uv;
        const float shift = uv[0].y - 0.05f;
        const float row = shift / 0.125f;
        // A first vertex moved from 0.05 to 0.425 gives a shift of 0.375, which is row 3.
        ASSERT_NEAR(row, std::round(row), 1e-4f);
        rows.insert(static_cast<int>(std::round(row)));
        EXPECT_NEAR(uv[1].y - 0.1f, shift, 1e-6f);  // every vertex alike
        EXPECT_EQ(uv[0].x, 0.2f);
    }
    // An even draw gives each of the nine rows about 33 cars, so a missing row points to a wrong
    // range.
    EXPECT_EQ(rows, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(atlas->uv[0].y, 0.05f);  // the shared mesh is untouched
}

}  // namespace
