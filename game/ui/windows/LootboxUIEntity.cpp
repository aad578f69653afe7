/*
 * Finds a reward row's count label and writes an amount into it. ResolveText has to run before
 * SetCount, which does nothing without a label.
 */
#include "game/ui/windows/LootboxUIEntity.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"

namespace Marnivo {

void LootboxUIEntity::ResolveText() {
    text = ui ? ui->GetComponentInChildren<engine::Text>(true) : nullptr;
}

void LootboxUIEntity::SetCount(int32_t count, int32_t maxCount) {
    if (!text) return;
    // Equal bounds collapse into one number: 3 and 3 give "3".
    text->text = maxCount == kNoMaximum || maxCount == count ? std::to_string(count)
                                                             : fmt::format("{}-{}", count, maxCount);
}

}  // namespace Marnivo
