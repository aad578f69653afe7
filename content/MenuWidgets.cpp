/*
 * Adds the small controls of the map, one helper for each, which depend on the MenuMap but not on
 * one another. A helper creates its objects, puts the widget with the behaviour on them and, where
 * there is something to press, binds the press to that widget through a Ref tested on every press.
 * The cheat button differs: its press goes through the screen to the shop.
 */
#include "content/MenuMap.h"
#include "content/UiObject.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/windows/CheatModeEnabler.h"
#include "game/ui/windows/UIComingSoonButtonWidget.h"
#include "game/ui/windows/UIImageChanger.h"
#include "game/ui/windows/UIMapScreen.h"
#include "game/ui/windows/UIShopScreen.h"
#include "game/ui/windows/UISoundToggle.h"

namespace Marnivo {

namespace {

// One button whose two looks each say what a press would do.
void SoundSwitch(const MenuMap& map) {
    engine::Button* button = UiButton("SoundButton", map.buttons, "");
    PlaceUi(button->gameObject(), -20, 470, 200, 80);
    auto* toggle = button->gameObject()->AddComponent<UISoundToggle>();
    // The button's own caption is empty because these two children carry the texts.
    toggle->soundOn = UiObject("SoundOn", button->gameObject());
    UiText("Text", toggle->soundOn.get(), "Sound on");
    toggle->soundOff = UiObject("SoundOff", button->gameObject());
    UiText("Text", toggle->soundOff.get(), "Sound off");
    const engine::Ref<UISoundToggle> ref(toggle);
    button->onClick.Bind([ref] {
        if (ref) ref->OnToggleSound();
    });
}

// An unmarked spot on the map; enough presses show the currency cheat.
void CheatSpot(const MenuMap& map) {
    const engine::Ref<UIMapScreen> screen(map.screen);
    engine::Button* cheat = UiButton("CheatButton", map.buttons, "+5000 rads");
    PlaceUi(cheat->gameObject(), 700, 370, 200, 80);
    cheat->onClick.Bind([screen] {
        // windowShop is looked up at the press, not captured, because BuildMapScene runs this
        // builder before BuildMenuShops has set it.
        if (screen && screen->windowShop) screen->windowShop->Cheat5000Rads();
    });
    // The screen and the enabler below both receive this button; nothing in this function hides
    // it.
    map.screen->cheatButton = cheat->gameObject();

    engine::Button* spot = UiButton("CheatSpot", map.buttons, "");
    // Spans y 430 to 510, clear of the cheat button at 330 to 410, so repeated presses here don't
    // land on the button once it shows.
    PlaceUi(spot->gameObject(), 700, 470, 80, 80);
    auto* enabler = spot->gameObject()->AddComponent<CheatModeEnabler>();
    enabler->cheatButton = cheat->gameObject();
    const engine::Ref<CheatModeEnabler> ref(enabler);
    spot->onClick.Bind([ref] {
        if (ref) ref->OnCheatButton();
    });
}

void ComingSoon(const MenuMap& map) {
    // A plain UIBaseWindow is enough, as the window holds only a text and its close button.
    auto* window = UiBackedWindow<UIBaseWindow>("WindowComingSoon", map.windows);
    PlaceUi(UiText("Text", window->gameObject(), "Coming soon")->gameObject(), 0, 100, 800, 60);
    PlaceUi(UiCloseButton(window, "OK")->gameObject(), 0, -100, 200, 80);

    engine::Button* button = UiButton("ComingSoonButton", map.buttons, "More worlds");
    PlaceUi(button->gameObject(), -560, -470, 240, 80);
    auto* widget = button->gameObject()->AddComponent<UIComingSoonButtonWidget>();
    widget->windowComingSoon = window;
    const engine::Ref<UIComingSoonButtonWidget> ref(widget);
    button->onClick.Bind([ref] {
        if (ref) ref->OnClick();
    });
}

// The selected monster's picture over the way to the monster screen; touches pass through it.
void MonsterPicture(const MenuMap& map) {
    engine::GameObject* picture = UiObject("MonsterPicture", map.buttons);
    PlaceUi(picture, -840, -350, 140, 140);
    picture->AddComponent<engine::Image>()->raycastTarget = false;
    picture->AddComponent<UIImageChanger>()->place = UIPlace::IcoProgress;
}

}  // namespace

void BuildMenuWidgets(MenuMap& map) {
    SoundSwitch(map);
    CheatSpot(map);
    ComingSoon(map);
    MonsterPicture(map);
}

}  // namespace Marnivo
