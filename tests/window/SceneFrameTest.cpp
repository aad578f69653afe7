/*
 * Each test builds a small scene of game objects inside a TestWorld, calls SceneFrame::Collect
 * once per scene and checks the plain data it returns: boxes, light and camera. Collect takes no
 * argument, so the scene reaches it only through the live world, which has to exist before the
 * first GameObject::Create. The helpers make the smallest object that can be drawn and turn a
 * box's matrix back into corners that can be compared.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/window/SceneFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The unit cube runs from -0.5 to 0.5 on each axis. The 1 in the fourth component lets the
// matrix's translation apply; with 0 the corner would ignore where the box stands.
engine::Vector3 Corner(const vorgan::SceneBox& box, const engine::Vector3& unitCorner) {
    return engine::Vector3(box.model * glm::vec4(unitCorner, 1));
}

MeshPtr Mesh(engine::Vector3 low, engine::Vector3 high) {
    auto mesh = std::make_shared<engine::Mesh>();
    // The third vertex reuses coordinates of the other two, so the bounds stay exactly low to
    // high.
    mesh->vertices = {low, high, {low.x, high.y, low.z}};
    return mesh;
}

MaterialPtr Paint(Color color) {
    auto material = std::make_shared<Material>();
    material->SetColor("_Color", color);
    return material;
}

GameObject* Dressed(const char* name, const MaterialPtr& material, GameObject* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    // The mesh spans y from 0 to 1, so the object's position is the middle of its base, not its
    // centre. Scaling the height then grows it upward only.
    object->AddComponent<MeshFilter>()->sharedMesh = Mesh({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f});
    object->AddComponent<MeshRenderer>()->sharedMaterials = {material};
    return object;
}

// In x the box is 10 ± 0.5 * 2, so 9 to 11; in y it is 0 * 8 to 1 * 8, so 0 to 8; in z it is 5 ±
// 1, so 4 to 6. The glow is the emission color times its strength, (1, 0.5, 0) * 0.5 = (0.5, 0.25,
// 0), with alpha left at 1.
TEST(SceneFrameTest, AShownMeshIsItsBoundsInItsPlaceWithItsPaintAndGlow) {
    testing_support::TestWorld world;
    MaterialPtr windows = Paint({0.2f, 0.4f, 0.6f, 1});
    windows->SetColor("_EmissionColor", {1, 0.5f, 0, 1});
    windows->SetFloat("_EmissionStrength", 0.5f);
    GameObject* tower = Dressed("Tower", windows);
    tower->transform()->SetPosition({10, 0, 5});
    tower->transform()->SetLocalScale({2, 8, 2});

    const vorgan::SceneFrame frame = vorgan::SceneFrame::Collect();
    // Stops the test here on a wrong count, since front() on an empty vector is undefined.
    ASSERT_EQ(frame.boxes.size(), 1u);
    const vorgan::SceneBox& box = frame.boxes.front();
    EXPECT_EQ(Corner(box, {-0.5f, -0.5f, -0.5f}), (engine::Vector3{9, 0, 4}));
    EXPECT_EQ(Corner(box, {0.5f, 0.5f, 0.5f}), (engine::Vector3{11, 8, 6}));
    EXPECT_EQ(box.color, (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(box.emission, (Color{0.5f, 0.25f, 0, 1}));
}

TEST(SceneFrameTest, OnlyWhatIsShownIsDrawnAndEachThingOnce) {
    struct Case {
        const char* label;
        std::function<void(GameObject& scene)> build;
        size_t boxes;
    };
    const MaterialPtr paint = Paint({1, 1, 1, 1});
    const Case cases[] = {
        {"a stage switched off",
         [&](GameObject& scene) { Dressed("Stage", paint, &scene)->SetActive(false); }, 0},
        {"a renderer switched off",
         [&](GameObject& scene) {
             // Only the component is disabled; its object stays active, unlike in the row before.
             Dressed("Stage", paint, &scene)->GetComponent<MeshRenderer>()->enabled = false;
         },
         0},
        {"a solid box its child dresses shows as the dress",
         [&](GameObject& scene) {
             scene.AddComponent<BoxCollider>();
             Dressed("Intact", paint, &scene);
         },
         1},
        {"a dress switched off still stands for its box (a crashed building shows nothing)",
         [&](GameObject& scene) {
             // The collider's own object stays active here, so the hidden child alone must keep
             // the volume from being drawn.
             scene.AddComponent<BoxCollider>();
             Dressed("Intact", paint, &scene)->SetActive(false);
         },
         0},
        {"a loose piece nothing dresses shows as its volume",
         [&](GameObject& scene) { GameObject::Create("Piece", &scene)->AddComponent<BoxCollider>(); }, 1},
        {"a trigger volume (a gun's range) is not a thing",
         [&](GameObject& scene) {
             GameObject::Create("Gun", &scene)->AddComponent<SphereCollider>()->SetTrigger(true);
         },
         0},
        {"a skin with no mesh covers its body's capsule as a figure",
         [&](GameObject& scene) {
             // The renderer gets a material but no mesh, and the collider sits on its parent.
             // Seven is the total for the scene, collider included.
             scene.AddComponent<CapsuleCollider>();
             GameObject::Create("Body", &scene)->AddComponent<SkinnedMeshRenderer>()->sharedMaterials = {
                 paint};
         },
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new world for each row, so that boxes of earlier rows don't add to the count.
        testing_support::TestWorld world;
        c.build(*GameObject::Create("Scene"));
        EXPECT_EQ(vorgan::SceneFrame::Collect().boxes.size(), c.boxes);
    }
}

TEST(SceneFrameTest, TheSunTheSkyAndTheCameraComeFromTheScene) {
    testing_support::TestWorld world;
    GameObject* sun = GameObject::Create("Sun");
    // A quarter turn about x tips the forward axis down to -y. The sine and cosine are not exact
    // in floats, hence the tolerance in the check below.
    sun->transform()->SetEulerAngles({90, 0, 0});
    auto* light = sun->AddComponent<Light>();
    light->color = {1, 0.8f, 0.6f, 1};
    light->intensity = 0.5f;
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({1, 2, 3});
    auto* lens = camera->AddComponent<Camera>();
    lens->fieldOfView = 45;
    lens->backgroundColor = {0.1f, 0.2f, 0.3f, 1};

    const vorgan::SceneFrame frame = vorgan::SceneFrame::Collect();
    EXPECT_NEAR(frame.lightDirection.y, -1, 1e-5f);  // straight down
    // Color times intensity, 0.5 * (1, 0.8, 0.6), with alpha kept at 1. Halving a float is exact,
    // so plain equality holds.
    EXPECT_EQ(frame.lightColor, (Color{0.5f, 0.4f, 0.3f, 1}));
    ASSERT_TRUE(frame.hasCamera);
    // glm matrices are stored by column, and the fourth column holds the translation.
    EXPECT_EQ(engine::Vector3(frame.cameraWorld[3]), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(frame.fieldOfView, 45);
    EXPECT_EQ(frame.background, (Color{0.1f, 0.2f, 0.3f, 1}));
}

}  // namespace
