/*
 * Lets the player pick a control scheme and marks the button of the current one. OnSelect stores
 * the choice, saves and calls RefreshButtons, which reads the record back, so the marking follows
 * the stored value and not the press itself.
 */
#include "game/ui/windows/UIChangeControls.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/core/PersistentDataManager.h"

namespace Marnivo {

namespace {

const engine::Vector3 kPlainScale{1, 1, 1};
const engine::Vector3 kSelectedScale{1.1f, 1.1f, 1};

engine::Button* ButtonFor(Controls controls, UIChangeControls& selector) {
    switch (controls) {
        case Controls::ScreenButtons:
            return selector.screenBtn.get();
        case Controls::Swipe:
            return selector.swipeBtn.get();
        case Controls::Both:
            return selector.bothBtn.get();
    }
    engine::Debug::Log("Unknown controls value");
    return nullptr;
}

void Show(engine::Button* button, bool selected) {
    if (!button) return;
    // The chosen button takes no further presses until another choice is stored and the refresh
    // frees it.
    button->interactable = !selected;
    button->transform()->SetLocalScale(selected ? kSelectedScale : kPlainScale);
}

}  // namespace

void UIChangeControls::Start() {
    RefreshButtons();
}

void UIChangeControls::RefreshButtons() {
    const PersistentDataManager* record = PersistentDataManager::Instance();
    if (!record) return;
    engine::Button* selected = ButtonFor(record->controls, *this);
    // Null means an unknown stored value or a missing button; all buttons then keep their present
    // look.
    if (!selected) return;
    for (engine::Button* button : {swipeBtn.get(), screenBtn.get(), bothBtn.get()})
        Show(button, button == selected);
}

void UIChangeControls::OnSelect(int option) {
    // The cast below takes any number, so an option such as 3 has to be turned away before it
    // reaches the record.
    if (option < 0 || option > 2) {
        engine::Debug::Log("Wrong controls option");
        return;
    }
    PersistentDataManager* record = PersistentDataManager::Instance();
    if (!record) return;
    record->controls = static_cast<Controls>(option);
    record->Save();
    RefreshButtons();
}

}  // namespace Marnivo
