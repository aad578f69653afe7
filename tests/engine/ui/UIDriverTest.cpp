/*
 * Checks that UIDriver presses, lists and finds controls as a user's finger or mouse would reach
 * them. Most cases start from the same small screen, change one thing in a setUp function and
 * compare the outcome: Press names a control and returns the reason it could not be pressed, while
 * PressAt starts from a point and lets the topmost picture decide. Objects created later are drawn
 * above earlier ones, so the order of creation decides what covers what. The click counter
 * confirms that a reported press really reached the button.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIDriver.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Adds the RectTransform and leaves its anchors at their default, so x and y are the distance from
// the parent's centre. Returns the object so that calls can be nested or chained.
GameObject* Place(GameObject* object, float x, float y, float width, float height) {
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchoredPosition = {x, y};
    rect->sizeDelta = {width, height};
    return object;
}

// A full-screen canvas with a panel, and on it a 200 x 100 button at the centre with its caption.
struct Screen {
    Screen() {
        canvas = GameObject::Create("Canvas");
        auto* rect = canvas->AddComponent<RectTransform>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
        panel = Place(GameObject::Create("Panel", canvas), 0, 0, 800, 600);
        // On the 1920 x 1080 screen the button spans x 860 to 1060 and y 490 to 590.
        GameObject* object = Place(GameObject::Create("Go", panel), 0, 0, 200, 100);
        button = object->AddComponent<Button>();
        // The caption is larger than the button, spanning x 810 to 1110, so it offers a point
        // outside the button's own rectangle that still belongs to it.
        Place(GameObject::Create("Text", object), 0, 0, 300, 150)->AddComponent<Text>()->text = "Go!";
        // The callback keeps this pointer, so a Screen must stay where it was built while its
        // button can be clicked.
        button->onClick.Bind([this] { ++clicks; });
    }
    // Adds an image that catches touches. Being created last, it lies above its earlier siblings;
    // without a parent given it goes on the panel, next to the button.
    GameObject* Cover(const char* name, float x, float y, float width, float height,
                      GameObject* parent = nullptr) {
        GameObject* cover = Place(GameObject::Create(name, parent ? parent : panel), x, y, width, height);
        cover->AddComponent<Image>();
        return cover;
    }

    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST(UIDriverTest, PressesOnlyWhatATouchWouldReach) {
    struct Case {
        const char* label;
        std::function<void(Screen&)> setUp;
        std::optional<std::string> reason;  // nullopt: pressed
    };
    // Each row changes the plain screen in one respect and gives the exact reason expected. In the
    // row with the badge, it spans x 40 to 140 from the button's centre, which leaves the stretch
    // from -100 to 40 open to a finger. Reasons name the object responsible by its full path, such
    // as the panel and not the button when the panel is switched off.
    const Case cases[] = {
        {"shown and free", [](Screen&) {}, std::nullopt},
        {"panel switched off", [](Screen& s) { s.panel->SetActive(false); },
         "hidden (Canvas/Panel is switched off)"},
        {"button switched off", [](Screen& s) { s.button->SetEnabled(false); }, "hidden (switched off)"},
        {"transparent group", [](Screen& s) { s.panel->AddComponent<CanvasGroup>()->alpha = 0; },
         "hidden (Canvas/Panel is transparent)"},
        {"group lets touches through",
         [](Screen& s) { s.canvas->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         "touches pass through Canvas"},
        {"a nearer group that ignores its parents restores touches",
         [](Screen& s) {
             // The climb through the groups ends at the panel, so the canvas's blocksRaycasts is
             // not consulted.
             s.canvas->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             s.panel->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         std::nullopt},
        {"not interactable", [](Screen& s) { s.button->interactable = false; }, "not interactable"},
        {"group not interactable",
         [](Screen& s) { s.panel->AddComponent<CanvasGroup>()->interactable = false; },
         "not interactable (Canvas/Panel is not)"},
        {"wholly covered by a later sibling", [](Screen& s) { s.Cover("Lock", 0, 0, 200, 100); },
         "covered by Canvas/Panel/Lock"},
        {"covered by a later window elsewhere in the tree",
         [](Screen& s) { s.Cover("Window", 0, 0, 1920, 1080, s.canvas); }, "covered by Canvas/Window"},
        {"two later pieces cover it together",
         [](Screen& s) {
             // Left covers x -100 to 0 and Right 0 to 100: neither hides the button alone, but no
             // point stays free. The reason names the later piece.
             s.Cover("Left", -50, 0, 100, 100);
             s.Cover("Right", 50, 0, 100, 100);
         },
         "covered by Canvas/Panel/Right"},
        {"a control inside it takes the taps where it lies",
         [](Screen& s) {
             // Being a child is not what makes this a cover, since the caption is a child as well.
             // The Button on it is: it takes the tap instead of passing it up to its parent.
             GameObject* lock = s.Cover("Lock", 0, 0, 200, 100, s.button->gameObject());
             lock->AddComponent<Button>();
         },
         "covered by Canvas/Panel/Go/Lock"},
        {"partly covered: a finger finds the rest", [](Screen& s) { s.Cover("Badge", 90, 0, 100, 100); },
         std::nullopt},
        {"a parent's picture is drawn before it", [](Screen& s) { s.panel->AddComponent<Image>(); },
         std::nullopt},
        {"cover that takes no touches",
         [](Screen& s) { s.Cover("Glow", 0, 0, 200, 100)->GetComponent<Image>()->raycastTarget = false; },
         std::nullopt},
        {"cover in a group that lets touches through",
         [](Screen& s) {
             // The group sits on the cover itself, so touches pass through the cover but not
             // through the button below.
             s.Cover("Hint", 0, 0, 200, 100)->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         std::nullopt},
        {"switched-off cover", [](Screen& s) { s.Cover("Lock", 0, 0, 200, 100)->SetActive(false); },
         std::nullopt},
        {"off the screen",
         [](Screen& s) {
             // Moves the button to x 2860 to 3060, wholly past the right edge at 1920.
             s.button->GetComponent<RectTransform>()->anchoredPosition = {2000, 0};
         },
         "not on the screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh world for each case keeps objects of earlier cases from covering this button. It
        // has to exist before the Screen creates its objects.
        testing_support::TestWorld world;
        Screen screen;
        c.setUp(screen);
        EXPECT_EQ(UIDriver::Press(*screen.button), c.reason);
        // A refusal must not click, and a success must click exactly once.
        EXPECT_EQ(screen.clicks, c.reason ? 0 : 1);
    }
}

TEST(UIDriverTest, ListsThePressableControlsAndTheTextsOnTopAndFindsControlsByPath) {
    testing_support::TestWorld world;
    Screen screen;
    GameObject* toggleObject = Place(GameObject::Create("Music", screen.panel), 300, 0, 100, 100);
    auto* toggle = toggleObject->AddComponent<Toggle>();
    GameObject* hidden = Place(GameObject::Create("Buy", screen.panel), -300, 0, 100, 100);
    hidden->AddComponent<Button>();
    hidden->SetActive(false);

    // Controls come in tree order, and the switched-off Buy is left out. A label is taken from the
    // caption text below the control when it has one.
    const std::vector<UIDriver::Control> pressable = UIDriver::Pressable();
    ASSERT_EQ(pressable.size(), 2u);
    EXPECT_EQ(pressable[0].path, "Canvas/Panel/Go");
    EXPECT_EQ(pressable[0].label, "Go!");
    EXPECT_EQ(pressable[1].path, "Canvas/Panel/Music");
    EXPECT_EQ(pressable[1].label, "Music");  // no caption: the object's name

    // The end of a path is enough, compared name by name: Panel/Go matches Canvas/Panel/Go,
    // whereas o does not match Go although the text ends with it.
    EXPECT_EQ(UIDriver::Find("Panel/Go"), std::vector<Selectable*>{screen.button});
    EXPECT_EQ(UIDriver::Find("Buy").size(), 1u);  // found while hidden, to say why it cannot be pressed
    EXPECT_TRUE(UIDriver::Find("o").empty());     // whole names only
    // Pressing works for any Selectable, not just buttons; here the press flips the toggle on.
    EXPECT_EQ(UIDriver::Press(*toggle), std::nullopt);
    EXPECT_TRUE(toggle->isOn());

    // A window's backdrop hides what lies below it, to the eye and to the finger.
    EXPECT_EQ(UIDriver::ShownTexts(), std::vector<std::string>{"Go!"});
    // As a later child of the canvas, the window lies above the panel and everything in it. Its
    // title is its own child, so it is drawn over the backdrop and stays visible.
    GameObject* window = screen.Cover("Window", 0, 0, 1920, 1080, screen.canvas);
    Place(GameObject::Create("Title", window), 0, 0, 300, 50)->AddComponent<Text>()->text = "Shop";
    EXPECT_EQ(UIDriver::ShownTexts(), std::vector<std::string>{"Shop"});
    // The full-screen image leaves no free point on Go or Music, and the window holds no control.
    EXPECT_TRUE(UIDriver::Pressable().empty());
}

}  // namespace

namespace {

// A click at a point, as a mouse gives it: the topmost touch-catching picture there decides.
TEST(UIDriverTest, AClickPressesTheControlOfTheTopmostPictureUnderIt) {
    struct Case {
        const char* label;
        std::function<void(Screen&)> setUp;
        Vector2 point;
        bool pressed;
    };
    // Half of 1920 x 1080, which is also the middle of the button.
    const Vector2 centre{960, 540};
    // The points follow from the rectangles: x 1100 is past the button's edge at 1060 but within
    // the caption, which ends at 1110, and a hit on the caption counts for the button that holds
    // it. The badge spans x 1000 to 1100, so 1050 hits it although the button lies below, while
    // 900 finds the button. A badge has no control of its own, and the click does not fall through
    // to what it covers.
    const Case cases[] = {
        {"on the button", [](Screen&) {}, centre, true},
        {"on its caption beyond its own rectangle", [](Screen&) {}, {1100, 540}, true},
        {"on nothing", [](Screen&) {}, {300, 300}, false},
        {"on a badge drawn over part of it",
         [](Screen& s) { s.Cover("Badge", 90, 0, 100, 100); },
         {1050, 540},
         false},
        {"beside that badge", [](Screen& s) { s.Cover("Badge", 90, 0, 100, 100); }, {900, 540}, true},
        {"on a control inside it",
         [](Screen& s) { s.Cover("Lock", 0, 0, 50, 50, s.button->gameObject())->AddComponent<Button>(); },
         centre, false},
        {"through a cover that takes no touches",
         [](Screen& s) { s.Cover("Glow", 0, 0, 200, 100)->GetComponent<Image>()->raycastTarget = false; },
         centre, true},
        {"under a window's backdrop", [](Screen& s) { s.Cover("Window", 0, 0, 1920, 1080, s.canvas); },
         centre, false},
        {"hidden", [](Screen& s) { s.panel->SetActive(false); }, centre, false},
        {"in a transparent group", [](Screen& s) { s.panel->AddComponent<CanvasGroup>()->alpha = 0; }, centre,
         false},
        {"not interactable", [](Screen& s) { s.button->interactable = false; }, centre, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testing_support::TestWorld world;
        Screen screen;
        c.setUp(screen);
        // Looked up before the press, so the answer is about the untouched screen. A false case
        // may find nothing or another control.
        EXPECT_EQ(UIDriver::At(c.point) == screen.button, c.pressed);
        const bool pressedSomething = UIDriver::PressAt(c.point);
        // The result is checked only for expected presses, because a click that misses this button
        // may press another, such as the one on Lock. The click count below settles it for every
        // case.
        if (c.pressed) {
            EXPECT_TRUE(pressedSomething);
        }
        EXPECT_EQ(screen.clicks, c.pressed ? 1 : 0);
    }
}

}  // namespace
