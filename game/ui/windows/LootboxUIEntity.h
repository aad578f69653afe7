#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/city/BonusType.h"
#include "game/city/LootboxItem.h"

namespace Marnivo {

// One reward row of the lootbox window: the kind it shows, and the open box's item of that kind.
class LootboxUIEntity {
public:
    static constexpr int32_t kNoMaximum = std::numeric_limits<int32_t>::max();

    BonusType bonusType = BonusType::Radiation;
    engine::Ref<engine::GameObject> ui;
    std::optional<LootboxItem> item;

    // Finds the row's count label inside `ui`.
    void ResolveText();
    // "5", or the range "1-3" when a different maximum is given.
    void SetCount(int32_t count, int32_t maxCount = kNoMaximum);
    bool shown() const { return ui && ui->activeSelf(); }

private:
    engine::Ref<engine::Text> text;
};

}  // namespace Marnivo
