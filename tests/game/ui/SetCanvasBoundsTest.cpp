/*
 * Checks how a panel's anchors are fitted to the screen's safe area. Resolution and safe area are
 * set first, then the panel is created and a frame is run, because the fit happens once and later
 * changes are ignored. Anchors are expected as fractions of the screen, so pixel edges are divided
 * by the width or height.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/ui/windows/SetCanvasBounds.h"
#include "support/TestWorld.h"

using namespace Marnivo;
using engine::Rect;
using engine::Screen;
using engine::Vector2;

namespace {

class SetCanvasBoundsTest : public ::testing::Test {
protected:
    // A panel the size of its anchors, parked at the centre so a fit that never happens shows.
    engine::RectTransform* MakePanel() {
        engine::GameObject* object = engine::GameObject::Create("SafeArea");
        auto* panel = object->AddComponent<engine::RectTransform>();
        // With no size of its own, the panel's rect is exactly the span between its anchors, which
        // the width and height checks rely on.
        panel->sizeDelta = {0, 0};
        object->AddComponent<SetCanvasBounds>();
        return panel;
    }

    testing_support::TestWorld world;
};

struct FitCase {
    const char* name;
    int32_t width, height;
    // Given as x, y, width, height, so the right edge is a sum: for the notched phone 132 + 2172 =
    // 2304, and the 33 pixels given back take it to 2337. Vertically 63 + 1062 = 1125 is the full
    // height, hence a top anchor of 1.
    Rect safeArea;
    Vector2 anchorMin, anchorMax;
};

class SetCanvasBoundsFit : public SetCanvasBoundsTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(SetCanvasBoundsFit, AnchorsCoverTheWidenedSafeArea) {
    const FitCase& c = GetParam();
    Screen::SetResolution(c.width, c.height);
    Screen::SetSafeArea(c.safeArea);
    engine::RectTransform* panel = MakePanel();
    world.Frame();

    EXPECT_FLOAT_EQ(panel->anchorMin.x, c.anchorMin.x);
    EXPECT_FLOAT_EQ(panel->anchorMin.y, c.anchorMin.y);
    EXPECT_FLOAT_EQ(panel->anchorMax.x, c.anchorMax.x);
    EXPECT_FLOAT_EQ(panel->anchorMax.y, c.anchorMax.y);
    // Turns the anchor span back into pixels, 2337 - 99 = 2238 for the notched phone; the
    // tolerance covers float rounding at that size.
    EXPECT_NEAR(panel->rect().width, (c.anchorMax.x - c.anchorMin.x) * c.width, 1e-2);
    EXPECT_NEAR(panel->rect().height, (c.anchorMax.y - c.anchorMin.y) * c.height, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(
    SetCanvasBounds, SetCanvasBoundsFit,
    ::testing::Values(
        // Each side reaches back a quarter of the left inset (33 pixels): x from 99 to 2337.
        FitCase{"NotchedPhone",
                2436,
                1125,
                {132, 63, 2172, 1062},
                {99.0f / 2436, 63.0f / 1125},
                {2337.0f / 2436, 1}},
        FitCase{"NoInsets", 1920, 1080, {0, 0, 1920, 1080}, {0, 0}, {1, 1}},
        // Without a left inset nothing is given back, whatever the other insets are.
        FitCase{"RightAndBottomInsetsOnly",
                1920,
                1080,
                {0, 40, 1800, 1040},
                {0, 40.0f / 1080},
                {1800.0f / 1920, 1}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST_F(SetCanvasBoundsTest, FitsOnceAndIgnoresLaterSafeAreaChanges) {
    Screen::SetResolution(2436, 1125);
    Screen::SetSafeArea({132, 63, 2172, 1062});
    engine::RectTransform* panel = MakePanel();
    world.Frame();
    const Vector2 fittedMin = panel->anchorMin, fittedMax = panel->anchorMax;

    // A full-screen safe area would give anchors of 0 and 1, so a second fit could not go
    // unnoticed.
    Screen::SetSafeArea({0, 0, 2436, 1125});
    world.Run(0.5);
    EXPECT_EQ(panel->anchorMin, fittedMin);
    EXPECT_EQ(panel->anchorMax, fittedMax);
}

TEST_F(SetCanvasBoundsTest, WithoutARectTransformItSaysSoOnce) {
    engine::LogCapture log;
    engine::GameObject::Create("NotAPanel")->AddComponent<SetCanvasBounds>();
    // Running many frames rather than one shows that the message is not repeated on each of them.
    world.Run(0.5);
    EXPECT_EQ(log.Count("No suitable panel for SetCanvasBounds"), 1);
}

}  // namespace
