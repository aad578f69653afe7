#pragma once

#include <cstdint>
#include <vector>

#include "game/city/BonusSettings.h"
#include "game/city/BonusType.h"

namespace Marnivo {

// One bonus type's drop settings as read from bonuses.json; each level scene makes its own
// BonusSettings from it, with the bonus object's template.
struct BonusSettingsData {
    BonusType bonusType = BonusType::Radiation;
    float probability = 0.1f;
    int32_t minCount = 1;
    int32_t maxCount = 1;
    std::vector<BonusSettings::BonusData> settingsPerTaskType;
};

}  // namespace Marnivo
