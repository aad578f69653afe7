/*
 * Feeds hand-made vertex lists to the gradient and compares the resulting colours exactly.
 * Parameterised cases cover both axes, offsets and flat shapes; a second set covers the states in
 * which the vertices must stay as they were. The final test goes through an Image instead, so the
 * gradient is applied as part of building the graphic's mesh. Colours are set in the fixture,
 * while each parameterised test picks the type before calling ModifyVertices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/windows/Gradient2.h"
#include "support/TestWorld.h"

using namespace Marnivo;
using engine::Color32;
using engine::UIVertex;
using engine::Vector2;

namespace {

// Colours whose blends land on whole bytes, so every expected channel is exact.
constexpr Color32 kStart{200, 100, 0, 255};
constexpr Color32 kEnd{0, 200, 100, 55};
// Halfway between the two on each channel: red (200 + 0) / 2 = 100, green (100 + 200) / 2 = 150,
// blue 50, alpha (255 + 55) / 2 = 155.
constexpr Color32 kMid{100, 150, 50, 155};
// A quarter of the way from start to end: red 200 - 50 = 150, green 100 + 25 = 125, blue 0 + 25 =
// 25, alpha 255 - 50 = 205.
constexpr Color32 kStartToEndQuarter{150, 125, 25, 205};
// The same quarter step taken from the end colour: red 0 + 50 = 50, green 200 - 25 = 175, blue 100
// - 25 = 75, alpha 55 + 50 = 105.
constexpr Color32 kEndToStartQuarter{50, 175, 75, 105};
// Differs from every blend above, so a vertex that was skipped cannot pass for a recoloured one.
constexpr Color32 kUntouched{1, 2, 3, 4};

std::vector<UIVertex> VerticesAt(const std::vector<Vector2>& positions) {
    std::vector<UIVertex> vertices;
    for (const Vector2& position : positions)
        vertices.push_back(UIVertex{{position.x, position.y, 0}, kUntouched});
    return vertices;
}

std::vector<Color32> ColorsOf(const std::vector<UIVertex>& vertices) {
    std::vector<Color32> colors;
    for (const UIVertex& vertex : vertices) colors.push_back(vertex.color);
    return colors;
}

class GradientTest : public ::testing::Test {
protected:
    void SetUp() override {
        gradient = engine::GameObject::Create("Label")->AddComponent<Gradient2>();
        gradient->SetColors(kStart, kEnd);
    }

    testing_support::TestWorld world;
    Gradient2* gradient = nullptr;
};

struct BlendCase {
    const char* name;
    Gradient2::Type type;
    // Shifts the blend after positions are scaled to 0..1 along the axis, with results below 0
    // held at 0. Horizontally, at offset 0.5 over x from 0 to 100, x = 75 gives 0.75 - 0.5 = 0.25,
    // and x = 100 gives 0.5, the middle colour. Vertically 0 is the bottom and means the end
    // colour, so y = 20 within -40 to 40 also gives 0.25, a quarter of the way from end to start.
    float offset;
    std::vector<Vector2> positions;
    // One colour per position, in the same order.
    std::vector<Color32> expected;
};

class GradientBlend : public GradientTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(GradientBlend, RecoloursEveryVertexAlongItsAxis) {
    const BlendCase& c = GetParam();
    gradient->GradientType = c.type;
    gradient->Offset = c.offset;
    std::vector<UIVertex> vertices = VerticesAt(c.positions);
    gradient->ModifyVertices(vertices);
    EXPECT_EQ(ColorsOf(vertices), c.expected);
    // Recolouring must not shift the geometry, so positions are compared one by one with the
    // input.
    for (size_t i = 0; i < vertices.size(); ++i)
        EXPECT_TRUE(Vector2(vertices[i].position) == c.positions[i]) << "vertex " << i << " moved";
}

// The other coordinate runs against the gradient, so reading the wrong axis shows.
INSTANTIATE_TEST_SUITE_P(
    Gradient2, GradientBlend,
    ::testing::Values(
        BlendCase{"HorizontalLeftStartRightEnd",
                  Gradient2::Type::Horizontal,
                  0,
                  {{-100, 30}, {0, 0}, {100, -30}, {-100, -30}},
                  {kStart, kMid, kEnd, kStart}},
        BlendCase{"HorizontalHalfOffsetKeepsTheLeftHalfStart",
                  Gradient2::Type::Horizontal,
                  0.5f,
                  {{0, 40}, {25, 30}, {50, 20}, {75, 10}, {100, 0}},
                  {kStart, kStart, kStart, kStartToEndQuarter, kMid}},
        BlendCase{"VerticalTopStartBottomEnd",
                  Gradient2::Type::Vertical,
                  0,
                  {{-50, 40}, {0, 0}, {50, -40}, {50, 40}},
                  {kStart, kMid, kEnd, kStart}},
        BlendCase{"VerticalHalfOffsetKeepsTheBottomHalfEnd",
                  Gradient2::Type::Vertical,
                  0.5f,
                  {{100, 40}, {75, 20}, {50, 0}, {0, -40}},
                  {kMid, kEndToStartQuarter, kEnd, kEnd}},
        // No extent to spread over: the whole graphic counts as its low edge (t = 0).
        BlendCase{"HorizontalZeroExtentIsStart",
                  Gradient2::Type::Horizontal,
                  0,
                  {{10, -20}, {10, 20}, {10, 0}},
                  {kStart, kStart, kStart}},
        BlendCase{
            "VerticalZeroExtentIsEnd", Gradient2::Type::Vertical, 0, {{-20, 5}, {20, 5}}, {kEnd, kEnd}}),
    [](const ::testing::TestParamInfo<BlendCase>& info) { return std::string(info.param.name); });

struct UntouchedCase {
    const char* name;
    // Runs after the type is set to Horizontal, so a case may override that type as well as switch
    // the component or its object off.
    std::function<void(Gradient2&)> prepare;
};

class GradientLeavesAlone : public GradientTest, public ::testing::WithParamInterface<UntouchedCase> {};

TEST_P(GradientLeavesAlone, TheVertices) {
    gradient->GradientType = Gradient2::Type::Horizontal;
    GetParam().prepare(*gradient);
    // The points span 10 units on both axes, so a gradient that did run would change their
    // colours.
    const std::vector<UIVertex> before = VerticesAt({{0, 0}, {0, 10}, {10, 10}});
    std::vector<UIVertex> vertices = before;
    gradient->ModifyVertices(vertices);
    EXPECT_EQ(vertices, before);
}

INSTANTIATE_TEST_SUITE_P(
    Gradient2, GradientLeavesAlone,
    ::testing::Values(
        UntouchedCase{"WhenDisabled", [](Gradient2& g) { g.SetEnabled(false); }},
        UntouchedCase{"OnAnInactiveObject", [](Gradient2& g) { g.gameObject()->SetActive(false); }},
        UntouchedCase{"ForAnUnknownType", [](Gradient2& g) { g.GradientType = Gradient2::Type{7}; }}),
    [](const ::testing::TestParamInfo<UntouchedCase>& info) { return std::string(info.param.name); });

TEST_F(GradientTest, AnUndefinedOffsetIsReportedAndLeavesTheVerticesAlone) {
    // NaN compares false with everything, so range checks alone would not catch it; the vertices
    // must survive and one message must appear.
    gradient->Offset = std::nanf("");
    const std::vector<UIVertex> before = VerticesAt({{0, 0}, {10, 10}});
    std::vector<UIVertex> vertices = before;
    engine::LogCapture log;
    gradient->ModifyVertices(vertices);
    EXPECT_EQ(vertices, before);
    EXPECT_EQ(log.Count("Gradient2: undefined Offset"), 1);

    // An empty list has no lowest or highest point to measure; with a valid offset again, the call
    // must simply leave it empty.
    std::vector<UIVertex> empty;
    gradient->Offset = 0;
    gradient->ModifyVertices(empty);
    EXPECT_TRUE(empty.empty());
}

TEST_F(GradientTest, DefaultsToAVerticalWhiteToBlackGradientOnTheGraphicsMesh) {
    auto* rect = gradient->gameObject()->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {200, 50};
    auto* image = gradient->gameObject()->AddComponent<engine::Image>();
    // Red would show in the result if the gradient tinted the image's colour; the pure white and
    // black expected below mean it is replaced.
    image->color = engine::Color{1, 0, 0, 1};
    // A second gradient with nothing set on it, because the fixture's own already has custom
    // colours. That one is disabled next so that only the defaults reach the mesh.
    Gradient2* fresh = gradient->gameObject()->AddComponent<Gradient2>();
    gradient->SetEnabled(false);

    // Bottom-left, top-left, top-right, top-right, bottom-right, bottom-left.
    const Color32 white{255, 255, 255, 255}, black{0, 0, 0, 255};
    EXPECT_EQ(ColorsOf(image->BuildVertices()),
              (std::vector<Color32>{black, white, white, white, black, black}));

    // The same component is then switched to the other axis: left corners take the start colour
    // and right corners the end colour, in the vertex order given above.
    fresh->GradientType = Gradient2::Type::Horizontal;
    fresh->SetColors(kStart, kEnd);
    EXPECT_EQ(ColorsOf(image->BuildVertices()),
              (std::vector<Color32>{kStart, kStart, kEnd, kEnd, kEnd, kStart}));
}

}  // namespace
