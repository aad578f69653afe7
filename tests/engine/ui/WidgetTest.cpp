/*
 * Tests the state rules of the interactive widgets: sliders and scroll positions clamp into their
 * range, clicks need a usable control, canvas groups pass their decision down the tree, and toggle
 * groups keep their members exclusive. Change callbacks are recorded in lists, so the tests see
 * how often and in what order they ran, not just the final state. Most rules are checked through
 * tables in which each row differs in a condition or a value. Each test gets its own TestWorld
 * from the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class WidgetTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
};

TEST_F(WidgetTest, SliderClampsIntoItsRangeAndReportsOnlyChanges) {
    struct Case {
        float min, max, set, expected;
    };
    // The last row has its minimum above its maximum: with 1 and 0, setting 5 must still give 1.
    const Case cases[] = {
        {0, 1, 0.4f, 0.4f}, {0, 1, -3, 0}, {0, 1, 7, 1}, {10, 20, 15, 15}, {10, 20, 0, 10}, {1, 0, 5, 1},
    };
    for (const Case& c : cases) {
        auto* slider = GameObject::Create("slider")->AddComponent<Slider>();
        // In the 10 to 20 rows the minimum is raised while the maximum is still the default 1, so
        // the setters have to accept a range that is upside down for a moment.
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    }

    auto* slider = GameObject::Create("bar")->AddComponent<Slider>();
    std::vector<float> reported;
    slider->onValueChanged.Bind([&](float value) { reported.push_back(value); });
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValue(2);
    slider->SetMaxValue(0.8f);  // narrowing the range pulls the value in
    // The repeated 0.5 is not reported, 2 is reported as the clamped 1, and the narrowed range
    // moves 1 to 0.8 and reports that too.
    EXPECT_EQ(reported, (std::vector<float>{0.5f, 1, 0.8f}));
    // The value sits at the upper end of 0 to 0.8, so its share of the range is 0.8 / 0.8 = 1.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);

    LogCapture log;
    // NaN compares false with everything, so a clamp made of comparisons could let it through. It
    // has to be turned away separately, leaving the value at 0.8.
    slider->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);
    EXPECT_TRUE(log.Contains("Slider: value NaN ignored on 'bar'"));
}

TEST_F(WidgetTest, ButtonClicksOnlyWhenUsable) {
    struct Case {
        const char* label;
        bool interactable, enabled, objectActive, parentActive, groupInteractable;
        int clicks;
    };
    // After the usable case, each row takes away exactly one of the five conditions, so a failure
    // points to the check that is missing.
    const Case cases[] = {
        {"usable", true, true, true, true, true, 1},
        {"not interactable", false, true, true, true, true, 0},
        {"disabled", true, false, true, true, true, 0},
        {"object inactive", true, true, false, true, true, 0},
        {"parent inactive", true, true, true, false, true, 0},
        {"group not interactable", true, true, true, true, false, 0},
    };
    for (const Case& c : cases) {
        GameObject* panel = GameObject::Create("panel");
        // The group sits on the parent, so the button has to look up the tree to find it.
        panel->AddComponent<CanvasGroup>()->interactable = c.groupInteractable;
        auto* button = GameObject::Create("button", panel)->AddComponent<Button>();
        int clicks = 0;
        button->onClick.Bind([&] { ++clicks; });
        button->interactable = c.interactable;
        button->SetEnabled(c.enabled);
        button->gameObject()->SetActive(c.objectActive);
        panel->SetActive(c.parentActive);
        button->Click();
        EXPECT_EQ(clicks, c.clicks) << c.label;
    }
}

TEST_F(WidgetTest, CanvasGroupsDecideInteractionThroughParents) {
    struct Case {
        const char* label;
        bool rootInteractable, panelInteractable, panelIgnoresParents;
        bool expected;
    };
    // A group can block but cannot undo a block from above unless it ignores its parents. In the
    // last row, ignoring them does not lift the panel's own block.
    const Case cases[] = {
        {"all interactable", true, true, false, true},
        {"root blocks", false, true, false, false},
        {"panel blocks", true, false, false, false},
        {"panel ignores the blocking root", false, true, true, true},
        {"panel ignoring parents still blocks itself", true, false, true, false},
    };
    for (const Case& c : cases) {
        GameObject* root = GameObject::Create("root");
        root->AddComponent<CanvasGroup>()->interactable = c.rootInteractable;
        GameObject* panel = GameObject::Create("panel", root);
        auto* group = panel->AddComponent<CanvasGroup>();
        group->interactable = c.panelInteractable;
        group->ignoreParentGroups = c.panelIgnoresParents;
        // The search has to pass over this level and go on to the panel.
        GameObject* row = GameObject::Create("row", panel);  // no group of its own
        auto* toggle = GameObject::Create("toggle", row)->AddComponent<Toggle>();

        EXPECT_EQ(CanvasGroup::AllowsInteraction(*toggle->gameObject()), c.expected) << c.label;
        EXPECT_EQ(toggle->IsInteractable(), c.expected) << c.label;
        // The toggle starts off, so after a single click its state equals whether the click was
        // let through.
        toggle->Click();
        EXPECT_EQ(toggle->isOn(), c.expected) << c.label;
    }
}

class ToggleGroupTest : public WidgetTest {
protected:
    void SetUp() override {
        group = GameObject::Create("tabs")->AddComponent<ToggleGroup>();
        // A reference to the array slot, so the assignment fills toggles itself.
        for (Toggle*& toggle : toggles) {
            toggle = GameObject::Create("tab", group->gameObject())->AddComponent<Toggle>();
            toggle->SetGroup(group);
            // Captures a copy of the pointer, so each callback keeps its own toggle after the loop
            // moves on. Binding after SetGroup keeps the joining out of changes.
            toggle->onValueChanged.Bind([this, toggle](bool on) { changes.push_back({toggle, on}); });
        }
    }
    // Reads all three toggles, so it may be called only while they all exist.
    std::vector<bool> States() const { return {toggles[0]->isOn(), toggles[1]->isOn(), toggles[2]->isOn()}; }

    ToggleGroup* group = nullptr;
    Toggle* toggles[3] = {};
    std::vector<std::pair<Toggle*, bool>> changes;
};

TEST_F(ToggleGroupTest, TurningOneOnSwitchesTheOthersOff) {
    toggles[0]->SetIsOn(true);
    toggles[2]->Click();
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[2]});
    // The one switched off hears of it before the one switched on.
    EXPECT_EQ(changes, (std::vector<std::pair<Toggle*, bool>>{
                           {toggles[0], true}, {toggles[0], false}, {toggles[2], true}}));

    // Joining while on takes over the group.
    auto* late = GameObject::Create("late")->AddComponent<Toggle>();
    late->SetIsOn(true);
    late->SetGroup(group);
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{late});
}

TEST_F(ToggleGroupTest, TheLastOneOnStaysOnUnlessTheGroupAllowsSwitchOff) {
    toggles[1]->SetIsOn(true);
    // Both ways of switching off are refused, by click and by code, since this is the only toggle
    // on.
    toggles[1]->Click();
    toggles[1]->SetIsOn(false);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));

    group->allowSwitchOff = true;
    // The same click that was refused above now goes through, leaving the group with none on.
    toggles[1]->Click();
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleGroupTest, DestroyedTogglesLeaveTheGroup) {
    toggles[0]->SetIsOn(true);
    Destroy(toggles[0]->gameObject());
    // Destroy takes effect during a frame, so one has to pass before the group is used again. From
    // here on toggles[0] points to a destroyed object, which is why the check asks the group
    // instead of calling States().
    world.Frame();
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[1]});
}

TEST_F(WidgetTest, FillAmountAndScrollPositionsStayWithinZeroToOne) {
    struct Case {
        float set, expected;
    };
    // The order matters at the end: the last row leaves the image and both scroll positions at 1,
    // the value that the NaN checks below expect to find unchanged.
    const Case cases[] = {{0.3f, 0.3f}, {-0.5f, 0}, {1.7f, 1}, {0, 0}, {1, 1}};
    GameObject* object = GameObject::Create("bar");
    auto* image = object->AddComponent<Image>();
    auto* scroll = object->AddComponent<ScrollRect>();
    for (const Case& c : cases) {
        image->SetFillAmount(c.set);
        scroll->SetHorizontalNormalizedPosition(c.set);
        scroll->SetVerticalNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.expected) << c.set;
        EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), c.expected) << c.set;
        EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), c.expected) << c.set;
    }

    LogCapture log;
    image->SetFillAmount(std::nanf(""));
    scroll->SetVerticalNormalizedPosition(std::nanf(""));
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    EXPECT_TRUE(log.Contains("Image: fill amount NaN ignored on 'bar'"));
    EXPECT_TRUE(log.Contains("ScrollRect: vertical position NaN ignored on 'bar'"));
}

}  // namespace
