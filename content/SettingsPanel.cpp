/*
 * Builds the settings panel, its open and close buttons and the selector for the control scheme.
 * The open button sits beside the panel under the parent, not inside it, so it is still there
 * while the panel is off. Each scheme button passes its choice to the one selector component,
 * which also keeps a pointer to each of the three.
 */
#include "content/SettingsPanel.h"

#include "content/UiObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/core/SaveRecord.h"
#include "game/ui/windows/UIChangeControls.h"

namespace Marnivo {

namespace {

// The three schemes side by side in the middle of the panel.
engine::Button* SchemeButton(const char* name, const char* caption, Controls scheme, float x,
                             UIChangeControls* selector) {
    // The selector is both the parent and the target of the click, so its object and component
    // must exist before the first button.
    engine::Button* button = UiButton(name, selector->gameObject(), caption);
    PlaceUi(button->gameObject(), x, 0, 220, 100);
    engine::Ref<UIChangeControls> chooser(selector);
    button->onClick.Bind([chooser, scheme] {
        // The scheme travels as its number, so the values of Controls have to agree with what
        // OnSelect reads.
        if (chooser) chooser->OnSelect(static_cast<int>(scheme));
    });
    return button;
}

}  // namespace

engine::GameObject* BuildSettingsPanel(engine::GameObject* parent) {
    engine::GameObject* panel = UiObject("Settings", parent);
    StretchUi(panel);
    UiBackdrop(panel);
    // Closed at the start; until the open button is clicked, what is built under it stays inactive
    // too.
    panel->SetActive(false);
    engine::Ref<engine::GameObject> shown(panel);
    engine::Button* open = UiButton("SettingsButton", parent, "Settings");
    PlaceUi(open->gameObject(), 840, 470, 140, 80);
    open->onClick.Bind([shown] {
        if (shown) shown->SetActive(true);
    });
    engine::Button* close = UiButton("CloseButton", panel, "Close");
    PlaceUi(close->gameObject(), 840, 470, 140, 80);
    close->onClick.Bind([shown] {
        if (shown) shown->SetActive(false);
    });

    engine::GameObject* selectorObject = UiObject("ControlsSelector", panel);
    PlaceUi(selectorObject, 0, 100, 720, 120);
    auto* selector = selectorObject->AddComponent<UIChangeControls>();
    // Buttons 220 wide at -240, 0 and 240 leave gaps of 20 and span -350 to 350, inside the
    // selector's width of 720.
    selector->swipeBtn = SchemeButton("SwipeButton", "Swipe", Controls::Swipe, -240, selector);
    selector->screenBtn =
        SchemeButton("ScreenButtonsButton", "Buttons", Controls::ScreenButtons, 0, selector);
    selector->bothBtn = SchemeButton("BothButton", "Both", Controls::Both, 240, selector);
    return panel;
}

}  // namespace Marnivo
