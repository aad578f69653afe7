#include "content/SettingsPanel.h"

#include "content/UiObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SaveRecord.h"
#include "game/ui/windows/UIChangeControls.h"

namespace Marnivo {

namespace {

engine::Button* LabelledButton(const char* name, engine::GameObject* parent, const char* label) {
    engine::GameObject* object = UiObject(name, parent);
    UiObject("Label", object)->AddComponent<engine::Text>()->text = label;
    return object->AddComponent<engine::Button>();
}

engine::Button* SchemeButton(const char* name, const char* label, Controls scheme,
                             UIChangeControls* selector) {
    engine::Button* button = LabelledButton(name, selector->gameObject(), label);
    engine::Ref<UIChangeControls> chooser(selector);
    button->onClick.Bind([chooser, scheme] {
        if (chooser) chooser->OnSelect(static_cast<int>(scheme));
    });
    return button;
}

}  // namespace

engine::GameObject* BuildSettingsPanel(engine::GameObject* parent) {
    engine::GameObject* panel = UiObject("Settings", parent);
    panel->SetActive(false);
    engine::Ref<engine::GameObject> shown(panel);
    LabelledButton("SettingsButton", parent, "Settings")->onClick.Bind([shown] {
        if (shown) shown->SetActive(true);
    });
    LabelledButton("CloseButton", panel, "Close")->onClick.Bind([shown] {
        if (shown) shown->SetActive(false);
    });

    auto* selector = UiObject("ControlsSelector", panel)->AddComponent<UIChangeControls>();
    selector->swipeBtn = SchemeButton("SwipeButton", "Swipe", Controls::Swipe, selector);
    selector->screenBtn = SchemeButton("ScreenButtonsButton", "Buttons", Controls::ScreenButtons, selector);
    selector->bothBtn = SchemeButton("BothButton", "Both", Controls::Both, selector);
    return panel;
}

}  // namespace Marnivo
