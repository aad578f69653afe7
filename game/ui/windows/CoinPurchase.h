#pragma once

#include <cstdint>
#include <functional>

#include "game/core/SaveRecord.h"

namespace Marnivo {

class PersistentDataManager;
class UIBaseWindow;
class UIInfoLabel;
class UIWindowNoCoins;

// A purchase with coins as the menus make it: a balance short of the price opens the not-enough-coins
// window; a purchase that cannot be saved is taken back and the notice tells so. Any window may be
// missing; it is then skipped.
class CoinPurchase {
public:
    // `closedBeforeNotice` is hidden before the notice shows, so that the notice is read over the map.
    CoinPurchase(UIWindowNoCoins* noCoins, UIInfoLabel* notice, UIBaseWindow* closedBeforeNotice = nullptr);

    // Whether the balance covers the price; the not-enough-coins window opens when it does not.
    bool Affordable(const PersistentDataManager& record, int32_t price) const;
    // Takes the price, makes the change and saves; false, with the notice, when it could not be saved.
    bool Save(PersistentDataManager& record, int32_t price,
              const std::function<void(SaveRecord&)>& change) const;
    // Both in turn: true once bought.
    bool Buy(PersistentDataManager& record, int32_t price,
             const std::function<void(SaveRecord&)>& change) const;

private:
    UIWindowNoCoins* noCoins_;
    UIInfoLabel* notice_;
    UIBaseWindow* closedBeforeNotice_;
};

}  // namespace Marnivo
