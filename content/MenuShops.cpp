/*
 * Builds the upgrade window, the shop and the no-currency window, and the buttons that lead to
 * them. The order matters: the shop has a button to the upgrade window, and the no-currency window
 * is built from the shop. One template lays out the same parts for each kind of upgrade and stores
 * them in the row's fields, after which the caller adds what differs. Button handlers run long
 * after these functions return, so they capture Refs by value instead of references to locals.
 */
#include <cmath>
#include <string>

#include "content/MenuMap.h"
#include "content/ShopWindow.h"
#include "content/UiObject.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/windows/ContentScrollerWidget.h"
#include "game/ui/windows/UIExclamationWidget.h"
#include "game/ui/windows/UIMapScreen.h"
#include "game/ui/windows/UIShopScreen.h"
#include "game/ui/windows/UIUpgradeScreen.h"
#include "game/ui/windows/UIWindowNoCoins.h"
#include "game/ui/windows/UpgradeRows.h"

namespace Marnivo {

namespace {

// Distance between the centres of neighbouring rows; each row is 20 narrower, which leaves that
// gap between them.
constexpr float kRowSpacing = 260;

// One upgrade row in the window's horizontal list; its buy button's caption is the price.
template <class Row>
Row* UpgradeRow(const char* name, const char* title, engine::GameObject* list, UIUpgradeScreen& window,
                UIMapScreen& screen, int index) {
    engine::GameObject* object = UiObject(name, list);
    // Index 3 is the middle of the seven rows, so it sits at x = 0, while index 0 sits at -780 and
    // index 6 at 780. An eighth row would need a new middle.
    PlaceUi(object, kRowSpacing * (index - 3), 0, kRowSpacing - 20, 500);
    auto* row = object->AddComponent<Row>();
    row->uiMapScreen = &screen;
    PlaceUi(UiText("Title", object, title)->gameObject(), 0, 200, 220, 50);
    row->levelText = UiText("LevelText", object);
    PlaceUi(row->levelText->gameObject(), 0, 140, 220, 40);
    engine::GameObject* bar = UiImage("Progress", object, "UpgradeProgress");
    PlaceUi(bar, 0, 90, 200, 20);
    row->progressImage = bar->GetComponent<engine::Image>();
    row->valueText = UiText("ValueText", object);
    PlaceUi(row->valueText->gameObject(), 0, 20, 220, 40);
    row->valueAddText = UiText("ValueAddText", object);
    PlaceUi(row->valueAddText->gameObject(), 0, -30, 220, 40);
    // Held as the base type, so the handler is the same for each kind of Row, which must therefore
    // derive from UIBuyUpgradeWidget.
    const engine::Ref<UIBuyUpgradeWidget> rowRef(row);
    engine::Button* buy =
        UiWindowButton("BuyButton", object, "", engine::Ref<UIBaseWindow>(&window), [rowRef] {
            if (rowRef) rowRef->OnBuyPressed();
        });
    PlaceUi(buy->gameObject(), 0, -180, 200, 80);
    row->buyButton = buy;
    // The button is created with an empty caption, and its own Text becomes the row's price text,
    // so no separate label is placed.
    row->priceText = buy->GetComponentInChildren<engine::Text>(true);
    return row;
}

// A linear row shows its table's first and highest values, scaled for reading (a speed factor of
// 1.2 reads as 120 %).
void ShowLinearValues(UIBuyUpgradeWidget& row, const HelperUpgradeStruct& table, float scale,
                      const char* unit) {
    // Rounded after scaling, because a float product can land just beside the whole number, and a
    // plain cast would cut 119.99 to 119.
    row.valueStart = static_cast<int32_t>(std::lround(table.ValueAt(0) * scale));
    // Level 0 is the value before any purchase and each price leads one level up, so the highest
    // level equals the number of prices: with 5 prices it is ValueAt(5), not ValueAt(4).
    row.valueMax = static_cast<int32_t>(
        std::lround(table.ValueAt(static_cast<int32_t>(table.priceArray.size())) * scale));
    row.valueDesc = unit;
}

UIUpgradeScreen* UpgradeWindow(const MenuMap& map) {
    UIMapScreen& screen = *map.screen;
    auto* window = UiBackedWindow<UIUpgradeScreen>("WindowUpgrade", map.windows);
    const engine::Ref<UIBaseWindow> windowRef(window);
    PlaceUi(UiText("Title", window->gameObject(), "Upgrades")->gameObject(), 0, 400, 600, 80);

    engine::GameObject* view = UiObject("UpgradeList", window->gameObject());
    // The outer rows end 780 + 120 = 900 from the centre, so all seven take 1800 of the 1840 here.
    PlaceUi(view, 0, -20, 1840, 560);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    engine::GameObject* rows = UiObject("Rows", view);
    StretchUi(rows);
    // The same object is what the ScrollRect moves and what the window knows as its
    // upgradeContainer, so the rows have to be its children.
    scroll->content = rows->GetComponent<engine::RectTransform>();
    window->upgradeContainer = rows;

    const GameContent& content = map.content;
    UpgradeRow<UpgradeHp>("UpgradeHp", "Health", rows, *window, screen, 0)->valueDesc = "HP";
    UpgradeRow<UpgradeHpRefill>("UpgradeHpRefill", "Heart refill", rows, *window, screen, 1);
    // Speed is a factor and is scaled by 100 to read as a percentage, while the magnet's value is
    // shown as it is. The other rows get no start or highest value here.
    ShowLinearValues(*UpgradeRow<UpgradeSpeed>("UpgradeSpeed", "Speed", rows, *window, screen, 2),
                     content.speedUpgrade, 100, "%");
    ShowLinearValues(*UpgradeRow<UpgradeMagnet>("UpgradeMagnet", "Magnet", rows, *window, screen, 3),
                     content.magnetUpgrade, 1, "m");
    UpgradeRow<UpgradeRage>("UpgradeRage", "Rage", rows, *window, screen, 4);
    UpgradeRow<UpgradeFirebreath>("UpgradeFirebreath", "Fire breath", rows, *window, screen, 5);
    UpgradeRow<UpgradeTimer>("UpgradeTimer", "Time", rows, *window, screen, 6);

    // Added before the arrows, because their handlers need a Ref to it; the arrows are then handed
    // back to the scroller, so each side knows the other.
    auto* scroller = view->AddComponent<ContentScrollerWidget>();
    const engine::Ref<ContentScrollerWidget> scrollerRef(scroller);
    engine::Button* left = UiWindowButton("ArrowLeft", window->gameObject(), "<", windowRef, [scrollerRef] {
        if (scrollerRef) scrollerRef->OnScrollLeftPressed();
    });
    PlaceUi(left->gameObject(), -900, -420, 100, 100);
    engine::Button* right = UiWindowButton("ArrowRight", window->gameObject(), ">", windowRef, [scrollerRef] {
        if (scrollerRef) scrollerRef->OnScrollRightPressed();
    });
    PlaceUi(right->gameObject(), 900, -420, 100, 100);
    scroller->gridScrollLeft = left->gameObject();
    scroller->gridScrollRight = right->gameObject();

    PlaceUi(UiCloseButton(window, "Close")->gameObject(), 800, 400, 160, 80);
    return window;
}

// The mark that some upgrade is affordable, on the corner of `button`.
UIExclamationWidget* Exclamation(engine::Button* button, UIMapScreen& screen) {
    // A child of the button, so the mark moves and hides with it.
    engine::GameObject* mark = UiImage("Exclamation", button->gameObject(), "IcoExclamation");
    PlaceUi(mark, 60, 30, 40, 40);
    auto* widget = mark->AddComponent<UIExclamationWidget>();
    widget->mapScreen = &screen;
    return widget;
}

}  // namespace

void BuildMenuShops(MenuMap& map) {
    UIMapScreen& screen = *map.screen;
    const engine::Ref<UIMapScreen> screenRef(&screen);
    // Set before the shop is built, since the shop's button to the upgrades takes its Ref from
    // this field.
    screen.windowUpgrade = UpgradeWindow(map);

    auto* shop = UiWindow<UIShopScreen>("WindowShop", map.windows);
    BuildShopWindow(*shop);
    // Copied once, so screen.windowInfo has to be set before this function runs; a later change
    // would not reach the shop.
    shop->windowInfo = screen.windowInfo;
    const engine::Ref<UIShopScreen> shopRef(shop);
    const engine::Ref<UIUpgradeScreen> upgradeRef(screen.windowUpgrade);
    engine::Button* toUpgrades = UiWindowButton("ButtonUpgrades", shop->gameObject(), "Upgrades",
                                                engine::Ref<UIBaseWindow>(shop), [shopRef, upgradeRef] {
                                                    // The shop was built after the upgrade window and
                                                    // lies over it, so it has to be hidden for the
                                                    // upgrades to be seen.
                                                    shopRef->Hide();
                                                    if (upgradeRef) upgradeRef->Show();
                                                });
    PlaceUi(toUpgrades->gameObject(), -700, 380, 240, 80);
    screen.upgradeExclamationInShop = Exclamation(toUpgrades, screen);
    screen.windowShop = shop;
    // Over the windows that run out of currency.
    screen.windowNoCoins = BuildNoCoinsWindow(map.windows, *shop);

    // These buttons belong to the map's layer, so an open window lies over them.
    engine::Button* openShop = UiButton("ShopButton", map.buttons, "Shop");
    PlaceUi(openShop->gameObject(), 300, -470, 200, 80);
    openShop->onClick.Bind([shopRef] {
        if (shopRef) shopRef->Show();
    });
    engine::Button* openUpgrades = UiButton("UpgradeButton", map.buttons, "Upgrades");
    PlaceUi(openUpgrades->gameObject(), 0, -470, 240, 80);
    openUpgrades->onClick.Bind([upgradeRef] {
        if (upgradeRef) upgradeRef->Show();
    });
    // A second mark, apart from the one on the shop's own button: each is a widget of its own,
    // with its own field on the screen.
    screen.upgradeExclamation = Exclamation(openUpgrades, screen);
}

}  // namespace Marnivo
