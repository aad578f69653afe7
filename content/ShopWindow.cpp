/*
 * Fills an existing shop window with its panels, tab bar and close button, and builds the no-coins
 * window that goes with it. The panels come first because each tab is registered together with the
 * panel it shows. The shop and the no-coins window end up pointing at each other, so the shop must
 * exist before BuildNoCoinsWindow is called.
 */
#include "content/ShopWindow.h"

#include <string>

#include "content/UiObject.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/ui/windows/UIShopScreen.h"
#include "game/ui/windows/UITabSelectorWidget.h"
#include "game/ui/windows/UITabsWidget.h"
#include "game/ui/windows/UIWindowNoCoins.h"

namespace Marnivo {

namespace {

// Ties a button to the shop method that it runs. The caption is display text only: neither its
// amount nor its price is passed to the method, so both must be kept in step by hand.
struct RageBundle {
    const char* name;
    const char* caption;
    void (UIShopScreen::*buy)();
};

constexpr RageBundle kRageBundles[] = {
    {"Buy5Rage", "5 rage: 1000 rads", &UIShopScreen::Buy5Rage},
    {"Buy20Rage", "20 rage: 3900 rads", &UIShopScreen::Buy20Rage},
    {"Buy50Rage", "50 rage: 8000 rads", &UIShopScreen::Buy50Rage},
};

// One tab button of the bar: its toggle in the bar's group, the look that dims it when unselected,
// and both the look and the bar refreshed whenever the toggle flips.
void Tab(const char* name, const std::string& caption, engine::GameObject* panel, UITabSelectorWidget& bar,
         engine::ToggleGroup& group, float x) {
    engine::GameObject* object = UiObject(name, bar.gameObject());
    PlaceUi(object, x, 0, 300, 80);
    auto* toggle = object->AddComponent<engine::Toggle>();
    // Joining the bar's group ties this toggle to the other tabs, so that picking one can release
    // the rest.
    toggle->SetGroup(&group);
    auto* look = object->AddComponent<UITabsWidget>();
    look->backImg = UiImage("Back", object, "TabBack")->GetComponent<engine::Image>();
    StretchUi(look->backImg->gameObject());
    UiText("Text", object, caption);
    const engine::Ref<UITabSelectorWidget> barRef(&bar);
    const engine::Ref<UITabsWidget> lookRef(look);
    // The new value is ignored, since neither refresh takes it. Each target is checked on its own,
    // so losing one doesn't stop the other.
    toggle->onValueChanged.Bind([barRef, lookRef](bool) {
        if (lookRef) lookRef->RefreshTab();
        if (barRef) barRef->RefreshTab();
    });
    // The two lists are parallel: a tab and its panel share an index, so they must be extended
    // together. The order of the Tab calls decides the numbers.
    bar.tabs.push_back(toggle);
    bar.tabPanels.push_back(panel);
}

engine::GameObject* Panel(const char* name, UIShopScreen& shop) {
    engine::GameObject* panel = UiObject(name, shop.gameObject());
    PlaceUi(panel, 0, -60, 1200, 600);
    return panel;
}

}  // namespace

void BuildShopWindow(UIShopScreen& shop) {
    engine::GameObject* window = shop.gameObject();
    const engine::Ref<UIBaseWindow> windowRef(&shop);
    const engine::Ref<UIShopScreen> shopRef(&shop);
    UiBackdrop(window);

    engine::GameObject* rage = Panel("PanelRage", shop);
    float y = 150;
    for (const RageBundle& bundle : kRageBundles) {
        const auto buy = bundle.buy;
        // The action uses shopRef unchecked because UiWindowButton tests windowRef first, and both
        // refer to the same shop. The three buttons stand at y 150, 0 and -150.
        engine::Button* button = UiWindowButton(bundle.name, rage, bundle.caption, windowRef,
                                                [shopRef, buy] { ((*shopRef).*buy)(); });
        PlaceUi(button->gameObject(), 0, y, 500, 100);
        y -= 150;
    }
    engine::GameObject* rads = Panel("PanelRads", shop);
    PlaceUi(UiText("Text", rads, "Smash the city to collect rads")->gameObject(), 0, 0, 800, 60);

    engine::GameObject* barObject = UiObject("Tabs", window);
    PlaceUi(barObject, 0, 380, 700, 80);
    auto* group = barObject->AddComponent<engine::ToggleGroup>();
    auto* bar = barObject->AddComponent<UITabSelectorWidget>();
    // Tabs 300 wide at -160 and 160 leave a gap of 20 in the middle. Rage has to stay first to
    // remain tab 0.
    Tab("TabRage", "Rage", rage, *bar, *group, -160);
    Tab("TabRads", "Rads", rads, *bar, *group, 160);
    shop.tabSelector = bar;

    PlaceUi(UiCloseButton(&shop, "Close")->gameObject(), 700, 380, 160, 80);
}

UIWindowNoCoins* BuildNoCoinsWindow(engine::GameObject* parent, UIShopScreen& shop) {
    auto* window = UiBackedWindow<UIWindowNoCoins>("WindowNoCoins", parent);
    // Lets the button below lead to the shop. The link back, set at the end, lets the shop bring
    // up this window.
    window->windowShop = &shop;
    const engine::Ref<UIWindowNoCoins> windowRef(window);
    PlaceUi(UiText("Text", window->gameObject(), "Not enough rads")->gameObject(), 0, 100, 800, 60);
    PlaceUi(UiWindowButton("ButtonShop", window->gameObject(), "Get rads", windowRef,
                           [windowRef] { windowRef->OpenShop(); })
                ->gameObject(),
            -150, -100, 250, 80);
    PlaceUi(UiCloseButton(window, "Close")->gameObject(), 150, -100, 250, 80);
    shop.windowNoCoins = window;
    return window;
}

}  // namespace Marnivo
