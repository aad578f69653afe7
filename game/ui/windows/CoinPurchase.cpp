/*
 * Runs a coin purchase in two steps: a balance check that may open a window, then a save whose
 * failure is reported by a notice. Buy chains the two, and a caller may run them apart. Save does
 * not compare the balance with the price itself, so Affordable has to come first.
 */
#include "game/ui/windows/CoinPurchase.h"

#include "game/core/PersistentDataManager.h"
#include "game/core/Purchase.h"
#include "game/ui/hud/UIInfoLabel.h"
#include "game/ui/windows/UIWindowNoCoins.h"

namespace Marnivo {

CoinPurchase::CoinPurchase(UIWindowNoCoins* noCoins, UIInfoLabel* notice, UIBaseWindow* closedBeforeNotice)
    : noCoins_(noCoins), notice_(notice), closedBeforeNotice_(closedBeforeNotice) {}

bool CoinPurchase::Affordable(const PersistentDataManager& record, int32_t price) const {
    // A balance equal to the price is enough: 50 coins cover a price of 50.
    if (record.coinCount >= price) return true;
    if (noCoins_) noCoins_->Init();
    return false;
}

bool CoinPurchase::Save(PersistentDataManager& record, int32_t price,
                        const std::function<void(SaveRecord&)>& change) const {
    if (SavePurchase(record, price, change)) return true;
    if (closedBeforeNotice_) closedBeforeNotice_->Hide();
    if (notice_) notice_->ShowInfo("The purchase could not be saved");
    return false;
}

bool CoinPurchase::Buy(PersistentDataManager& record, int32_t price,
                       const std::function<void(SaveRecord&)>& change) const {
    return Affordable(record, price) && Save(record, price, change);
}

}  // namespace Marnivo
