#pragma once

#include <cstdint>
#include <functional>

#include "game/core/SaveRecord.h"

namespace Marnivo {

class PersistentDataManager;

// Takes `price` from the balance, makes the bought change and saves. A purchase that cannot be saved
// is taken back whole (currency and change), logged, and false comes back: the player keeps the coins
// and sees nothing bought. The caller has checked that the balance covers the price.
bool SavePurchase(PersistentDataManager& record, int32_t price,
                  const std::function<void(SaveRecord&)>& change);

}  // namespace Marnivo
