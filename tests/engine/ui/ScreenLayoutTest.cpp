/*
 * Covers the screen facts (resolution and safe area), rectangles computed from anchors, and the
 * stacking of rows in a vertical layout group. Screen is static state that a new TestWorld sets
 * back to 1920 x 1080, so tests may change it freely. Rectangles follow from anchors, offsets and
 * parents as soon as they are read, while the layout group places its rows during a frame, so
 * those tests call world.Frame() before reading positions.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class ScreenLayoutTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
};

TEST_F(ScreenLayoutTest, EachRunStartsOnAWholeSafeFullHdScreen) {
    Screen::SetResolution(2436, 1125);
    // Rect is x, y, width, height: this area runs from x 132 to 2304 and from y 63 up to the top
    // edge at 1125.
    Screen::SetSafeArea(Rect{132, 63, 2172, 1062});
    EXPECT_EQ(Screen::width(), 2436);
    EXPECT_EQ(Screen::safeArea(), (Rect{132, 63, 2172, 1062}));
    {
        // Merely constructing another world resets the screen, even while the fixture's own world
        // is alive.
        testing_support::TestWorld next;
        EXPECT_EQ(Screen::width(), 1920);
        EXPECT_EQ(Screen::height(), 1080);
        EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1920, 1080}));
    }
}

TEST_F(ScreenLayoutTest, BadScreenFactsAreRefused) {
    // A non-default area tells a kept value apart from one reset to the whole screen.
    Screen::SetSafeArea(Rect{10, 0, 1900, 1080});
    LogCapture log;
    Screen::SetResolution(0, 1080);
    Screen::SetSafeArea(Rect{0, 0, -5, 1080});
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::safeArea(), (Rect{10, 0, 1900, 1080}));
    // One message for the zero width and one for the negative width.
    EXPECT_EQ(log.Count("Screen:"), 2);
}

TEST_F(ScreenLayoutTest, APanelAnchoredToTheSafeAreaCoversIt) {
    Screen::SetResolution(2436, 1125);
    const Rect area{99, 63, 2238, 1062};
    GameObject* canvas = GameObject::Create("canvas");
    auto* panel = GameObject::Create("panel", canvas)->AddComponent<RectTransform>();
    panel->sizeDelta = {0, 0};
    // Anchors are fractions of the parent. The canvas has no RectTransform, so here they are
    // fractions of the screen: 99 / 2436 on the left and 2337 / 2436 on the right, which span 2238
    // pixels again.
    panel->anchorMin = {area.xMin() / Screen::width(), area.yMin() / Screen::height()};
    panel->anchorMax = {area.xMax() / Screen::width(), area.yMax() / Screen::height()};
    EXPECT_NEAR(panel->rect().width, area.width, 1e-3);
    EXPECT_NEAR(panel->rect().height, area.height, 1e-3);

    // A child stretched over its parent with a margin follows the parent's rect, not the screen.
    auto* inner = GameObject::Create("inner", panel->gameObject())->AddComponent<RectTransform>();
    inner->anchorMin = {0, 0};
    inner->anchorMax = {1, 1};
    // An off-centre pivot makes sure that the offset setters allow for it, and that setting one
    // corner leaves the other in place.
    inner->pivot = {0.2f, 0.7f};
    inner->SetOffsetMin({10, 20});
    inner->SetOffsetMax({-30, -40});
    EXPECT_NEAR(inner->offsetMin().x, 10, 1e-3);
    EXPECT_NEAR(inner->offsetMin().y, 20, 1e-3);
    EXPECT_NEAR(inner->offsetMax().x, -30, 1e-3);
    EXPECT_NEAR(inner->offsetMax().y, -40, 1e-3);
    // Margins of 10 and 30 leave 2238 - 40 = 2198 in width; 20 and 40 leave 1062 - 60 = 1002 in
    // height.
    EXPECT_NEAR(inner->rect().width, area.width - 40, 1e-3);
    EXPECT_NEAR(inner->rect().height, area.height - 60, 1e-3);
}

}  // namespace

TEST_F(ScreenLayoutTest, ALayoutGroupStacksItsShownRowsFromTheTopAtTheirOwnHeights) {
    auto* list = GameObject::Create("list")->AddComponent<RectTransform>();
    list->sizeDelta = {600, 400};
    list->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 10;
    auto row = [&](const char* name, float height) {
        auto* rect = GameObject::Create(name, list->gameObject())->AddComponent<RectTransform>();
        // The width of 100 differs from the list's 600 on purpose: the group stretches rows to its
        // own width and keeps their heights.
        rect->sizeDelta = {100, height};
        return rect;
    };
    RectTransform* first = row("first", 50);
    RectTransform* hidden = row("hidden", 80);
    hidden->gameObject()->SetActive(false);
    RectTransform* second = row("second", 30);
    world.Frame();

    // y grows upwards, so rows are measured down from yMax. The first ends 50 below it, the second
    // 50 + 10 + 30 = 90, and the third, added later, 90 + 10 + 20 = 120.
    const Rect area = list->screenRect();
    EXPECT_EQ(first->screenRect(), (Rect{area.x, area.yMax() - 50, 600, 50}));
    EXPECT_EQ(second->screenRect(),
              (Rect{area.x, area.yMax() - 90, 600, 30}));  // the hidden row takes no room

    // A row added later, while the list is shown, joins the stack by the next frame.
    RectTransform* third = row("third", 20);
    world.Frame();
    EXPECT_EQ(third->screenRect(), (Rect{area.x, area.yMax() - 120, 600, 20}));
}
