/*
 * Deducts a price, applies the bought change and saves, putting the earlier record back when the
 * save fails.
 */
#include "game/core/Purchase.h"

#include "engine/core/Debug.h"
#include "game/core/PersistentDataManager.h"

namespace Marnivo {

bool SavePurchase(PersistentDataManager& record, int32_t price,
                  const std::function<void(SaveRecord&)>& change) {
    // Works on the SaveRecord part alone, so restoring it leaves the manager's own flags, such as
    // saveFailed_, untouched.
    SaveRecord& fields = record;
    // Copied before the deduction and in full, because the change may touch any field.
    const SaveRecord before = fields;
    AddToCount(fields.coinCount, -price);
    change(fields);
    if (record.Save()) return true;
    fields = before;
    engine::Debug::LogError("Purchase not saved; the coins were given back");
    return false;
}

}  // namespace Marnivo
