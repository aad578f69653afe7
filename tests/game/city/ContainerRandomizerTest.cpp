/*
 * Builds 100 stacks of three nested containers on one shared mesh and checks how far the texture
 * coordinates of each were moved. The first two in hierarchy order must have the same shift and
 * the third a draw of its own, each a whole number of sixths from 0 to 6, with the shared mesh
 * left as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "game/city/ContainerRandomizer.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

TEST(ContainerRandomizerTest, TheFirstTwoContainersShareAColourAndTheThirdDrawsItsOwn) {
    testing_support::TestWorld world;
    auto atlas = std::make_shared<engine::Mesh>();
    atlas->vertices = {{0, 0, 0}, {0, 1, 0}};
    atlas->uv = {{0, 0}, {0, 0.1f}};
    std::vector<std::vector<engine::MeshFilter*>> stacks;
    {
        // No frame is run in this test: the shifts are expected to be there as soon as this scope
        // has closed.
        engine::World::BuildScope scope(engine::World::Current());
        for (int i = 0; i < 100; ++i) {
            // The stack's own mesh, then a child's, then a grandchild's: hierarchy order.
            engine::GameObject* stack = engine::GameObject::Create("Stack");
            engine::GameObject* middle = engine::GameObject::Create("Middle", stack);
            engine::GameObject* top = engine::GameObject::Create("Top", middle);
            std::vector<engine::MeshFilter*> meshes;
            for (engine::GameObject* container : {stack, middle, top}) {
                meshes.push_back(container->AddComponent<engine::MeshFilter>());
                meshes.back()->sharedMesh = atlas;
            }
            stack->AddComponent<ContainerRandomizer>();
            stacks.push_back(meshes);
        }
    }

    std::set<int> rows;
    int thirdDiffers = 0;
    for (const auto& meshes : stacks) {
        float offsets[3];
        for (int i = 0; i < 3; ++i) {
            const std::vector<engine::Vector2>& uv = meshes[i]->mesh()->uv;
            // The first vertex starts at 0, so its new y is the shift itself; 0.5, for instance,
            // is row 3.
            offsets[i] = uv[0].y;
            EXPECT_NEAR(uv[1].y - 0.1f, offsets[i], 1e-6f);
            const float row = offsets[i] * 6;
            ASSERT_NEAR(row, std::round(row), 1e-4f);  // sixths of the atlas
            rows.insert(static_cast<int>(std::round(row)));
        }
        EXPECT_EQ(offsets[1], offsets[0]);
        thirdDiffers += offsets[2] != offsets[0];
    }
    EXPECT_EQ(rows, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    // Seven equally likely rows make the third differ in about 86 stacks of 100, so 60 leaves
    // ample room for chance.
    EXPECT_GT(thirdDiffers, 60);  // six times in seven
    EXPECT_EQ(atlas->uv[0].y, 0);
}

}  // namespace
