/*
 * Checks the vertices a Text builds for its rectangle and how mesh effects on the same GameObject
 * rework them. BuildVertices makes two triangles in the rectangle's local space and passes one
 * vertex list through the enabled effects in the order they were added, so each sees what the
 * previous one left. Two small effects, one recolouring and one shortening the list, append to a
 * shared order list that reveals which ran and when.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Paints the right-hand vertices red and records that it ran.
class PaintRight : public BaseMeshEffect {
public:
    // Has to be set before the first BuildVertices, because ModifyMesh uses it unchecked. The list
    // belongs to the fixture.
    std::vector<const char*>* order = nullptr;
    void ModifyMesh(std::vector<UIVertex>& vertices) override {
        order->push_back("paint");
        for (UIVertex& vertex : vertices) {
            // Positions are relative to the pivot. With the pivot on the left edge, the left
            // vertices lie at exactly x = 0 and stay unpainted.
            if (vertex.position.x > 0) vertex.color = Color32{255, 0, 0, 255};
        }
    }
};

// Keeps the first triangle only.
class DropSecondTriangle : public BaseMeshEffect {
public:
    std::vector<const char*>* order = nullptr;
    void ModifyMesh(std::vector<UIVertex>& vertices) override {
        order->push_back("drop");
        // Three vertices make one triangle, so this cuts the six built for the rectangle in half.
        vertices.resize(3);
    }
};

class MeshEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* label = GameObject::Create("label");
        auto* rect = label->AddComponent<RectTransform>();
        rect->sizeDelta = {200, 50};
        // Pivot x 0 and y 0.5 put the 200 x 50 rectangle at x from 0 to 200 and y from -25 to 25.
        rect->pivot = {0, 0.5f};
        text = label->AddComponent<Text>();
        text->color = Color{0, 0, 1, 1};
    }

    testing_support::TestWorld world;
    Text* text = nullptr;
    std::vector<const char*> order;
};

TEST_F(MeshEffectTest, WithoutEffectsTheMeshIsTwoTrianglesOverTheRect) {
    const Color32 blue{0, 0, 255, 255};
    const UIVertex bottomLeft{{0, -25, 0}, blue}, topLeft{{0, 25, 0}, blue};
    const UIVertex topRight{{200, 25, 0}, blue}, bottomRight{{200, -25, 0}, blue};
    // Both triangles wind clockwise and share the diagonal from bottom left to top right, so these
    // two corners appear twice.
    EXPECT_EQ(text->BuildVertices(),
              (std::vector<UIVertex>{bottomLeft, topLeft, topRight, topRight, bottomRight, bottomLeft}));
}

TEST_F(MeshEffectTest, EnabledEffectsRunInOrderOverTheSameVertices) {
    auto* paint = text->gameObject()->AddComponent<PaintRight>();
    paint->order = &order;
    auto* drop = text->gameObject()->AddComponent<DropSecondTriangle>();
    drop->order = &order;

    const std::vector<UIVertex> vertices = text->BuildVertices();
    EXPECT_EQ(order, (std::vector<const char*>{"paint", "drop"}));
    // What remains is bottom left, top left, top right: index 0 keeps the text's blue and index 2
    // was painted before the cut.
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_EQ(vertices[0].color, (Color32{0, 0, 255, 255}));
    EXPECT_EQ(vertices[2].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(paint->graphic(), text);

    order.clear();
    // A disabled effect is skipped without stopping the ones after it.
    paint->SetEnabled(false);
    EXPECT_EQ(text->BuildVertices().size(), 3u);
    EXPECT_EQ(order, (std::vector<const char*>{"drop"}));
}

}  // namespace
