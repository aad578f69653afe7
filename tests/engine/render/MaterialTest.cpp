/*
 * Pins down how materials store their properties and how renderers hand out private copies of
 * shared ones. A Material keeps colours, floats and keywords by name and copies by value. A
 * renderer starts with pointers to shared assets in sharedMaterials; asking it for materials()
 * swaps those for copies it owns and writes the copies back into the same list. Later calls return
 * the same copies, so a change made through one object stays off its neighbours.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

TEST(MaterialTest, PropertiesAreKeptByNameAndKind) {
    Material material("Monster");
    material.SetColor("_EmissionColor", {1, 0.5f, 0, 1});
    // Setting a name again replaces its value, so the second colour is the one read back.
    material.SetColor("_EmissionColor", {0.2f, 0.1f, 0, 1});
    material.SetFloat("_EmissionStrength", 3);
    material.EnableKeyword("_EMISSION");
    material.mainTextureOffset = {0, 0.05f};

    EXPECT_EQ(material.GetColor("_EmissionColor"), (Color{0.2f, 0.1f, 0, 1}));
    EXPECT_FLOAT_EQ(material.GetFloat("_EmissionStrength"), 3);
    EXPECT_TRUE(material.HasColor("_EmissionColor"));
    EXPECT_FALSE(material.HasFloat("_EmissionColor")) << "a colour is not a float";
    EXPECT_FALSE(material.HasColor("_EmissionStrength"));
    EXPECT_TRUE(material.IsKeywordEnabled("_EMISSION"));
    material.DisableKeyword("_EMISSION");
    EXPECT_FALSE(material.IsKeywordEnabled("_EMISSION"));

    // Reading an absent property gives zero, with alpha 0 for a colour, and logs the names of both
    // material and property.
    LogCapture log;
    EXPECT_EQ(material.GetColor("_Color"), (Color{0, 0, 0, 0}));
    EXPECT_EQ(material.GetFloat("_Glossiness"), 0);
    EXPECT_TRUE(log.Contains("Material 'Monster' has no colour property '_Color'"));
    EXPECT_TRUE(log.Contains("Material 'Monster' has no float property '_Glossiness'"));

    // The copy shares no storage with its source: after both edits the original still has strength
    // 3 and offset 0.05.
    Material copy = material;
    copy.SetFloat("_EmissionStrength", 0);
    copy.mainTextureOffset.y = 0.5f;
    EXPECT_FLOAT_EQ(material.GetFloat("_EmissionStrength"), 3);
    EXPECT_FLOAT_EQ(material.mainTextureOffset.y, 0.05f);
}

class RendererTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
};

TEST_F(RendererTest, OwnCopiesNeverChangeTheSharedMaterial) {
    auto windows = std::make_shared<Material>("Windows");
    windows->SetFloat("_EmissionStrength", 2);
    auto walls = std::make_shared<Material>("Walls");

    auto* building = GameObject::Create("building")->AddComponent<MeshRenderer>();
    building->sharedMaterials = {windows, walls};
    GameObject* neighbour = GameObject::Create("neighbour");
    neighbour->AddComponent<SkinnedMeshRenderer>();
    // The lookup is by base class and must find the SkinnedMeshRenderer added above.
    Renderer* other = neighbour->GetComponent<Renderer>();  // as the game looks for one
    ASSERT_NE(other, nullptr);
    other->sharedMaterials = {windows};

    const std::vector<MaterialPtr> own = building->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], windows);
    EXPECT_NE(own[1], walls);
    EXPECT_FLOAT_EQ(own[0]->GetFloat("_EmissionStrength"), 2) << "starts as a copy of the asset";
    for (const MaterialPtr& material : own) material->SetFloat("_EmissionStrength", 0);

    EXPECT_FLOAT_EQ(windows->GetFloat("_EmissionStrength"), 2);
    // The write to the copy of walls added a property that the asset lacked, so a shared property
    // table would show up here.
    EXPECT_FALSE(walls->HasFloat("_EmissionStrength"));
    EXPECT_EQ(other->sharedMaterials[0], windows);
    // The vectors hold shared pointers, so equality means the very same Material objects, not
    // equal contents.
    EXPECT_EQ(building->materials(), own) << "copied once";
    EXPECT_EQ(building->sharedMaterials, own) << "the object now uses its copies";
    EXPECT_EQ(building->material(), own[0]);

    // Copying is decided slot by slot: slot 0 already holds the renderer's own copy and keeps it,
    // while slot 1 gets a fresh copy instead of the earlier own[1].
    building->sharedMaterials[1] = walls;  // a new asset gets a copy of its own on the next call
    const std::vector<MaterialPtr> again = building->materials();
    EXPECT_EQ(again[0], own[0]);
    EXPECT_NE(again[1], walls);
    EXPECT_NE(again[1], own[1]);

    LogCapture log;
    auto* bare = GameObject::Create("bare")->AddComponent<MeshRenderer>();
    EXPECT_EQ(bare->material(), nullptr);
    EXPECT_TRUE(log.Contains("Renderer on 'bare' has no material"));
}

}  // namespace
}  // namespace engine
