/*
 * Sells rage bundles for coins and raises onShopOperation when the stock has changed. The bundle
 * buttons share BuyRage, which closes the shop, lets CoinPurchase make the exchange and goes on to
 * the message, the refresh and the event only if that succeeds.
 */
#include "game/ui/windows/UIShopScreen.h"

#include <string>

#include "engine/platform/CustomEvent.h"
#include "game/core/PersistentDataManager.h"
#include "game/ui/windows/CoinPurchase.h"
#include "game/ui/windows/UIWindowNoCoins.h"

namespace Marnivo {

void UIShopScreen::UpdateUI() {
    onShopOperation.Invoke();
}

void UIShopScreen::Buy5Rage() {
    BuyRage(1000, 5);
}
void UIShopScreen::Buy20Rage() {
    BuyRage(3900, 20);
}
void UIShopScreen::Buy50Rage() {
    BuyRage(8000, 50);
}

void UIShopScreen::BuyRage(int32_t coinCost, int32_t rageCount) {
    // The first tap of a double press closes the shop; the second must not buy again.
    if (!IsActive()) return;
    Hide();
    PersistentDataManager* record = PersistentDataManager::Instance();
    if (!record) return;
    const CoinPurchase purchase(windowNoCoins.get(), windowInfo.get());
    if (!purchase.Buy(*record, coinCost, [rageCount](SaveRecord& r) { AddToCount(r.rageCount, rageCount); }))
        return;
    if (windowInfo) windowInfo->ShowInfo("Added +" + std::to_string(rageCount) + " rage");
    UpdateUI();
    // The bundle size ends the event name, so 20 rage is reported as "rad_spent_rage20".
    engine::CustomEvent("rad_spent_rage" + std::to_string(rageCount));
}

void UIShopScreen::Cheat5000Rads() {
    PersistentDataManager* record = PersistentDataManager::Instance();
    if (!record) return;
    // These coins bypass CoinPurchase, so the record is saved here, before the listeners redraw.
    AddToCount(record->coinCount, 5000);
    record->Save();
    UpdateUI();
}

}  // namespace Marnivo
