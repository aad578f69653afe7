/*
 * Shows the notice and, when asked, replaces it with the shop.
 */
#include "game/ui/windows/UIWindowNoCoins.h"

#include "game/ui/windows/UIShopScreen.h"

namespace Marnivo {

void UIWindowNoCoins::Init() {
    Show();
}

void UIWindowNoCoins::OpenShop() {
    Hide();
    UIShopScreen* shop = windowShop.get();
    if (!shop) return;
    shop->Show();
    // The tab is chosen after Show because the selector's Awake, run at first activation, would
    // put tab 0 back.
    if (shop->tabSelector) shop->tabSelector->ChangeTab(1);
}

}  // namespace Marnivo
