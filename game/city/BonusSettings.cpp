/*
 * Keeps drop counts in range and finds the drop values for a task type through a lookup built on
 * the first request.
 */
#include "game/city/BonusSettings.h"

#include <algorithm>

namespace Marnivo {

void BonusSettings::BonusData::Validate() {
    minCount = std::clamp(minCount, 1, 10);
    maxCount = std::clamp(maxCount, 1, 10);
    // Done last, so a pair of 5 and 2 becomes 5 and 5 instead of a reversed range.
    maxCount = std::max(maxCount, minCount);
}

void BonusSettings::Validate() {
    BonusData own{LevelTaskType::None, probability, minCount, maxCount};
    own.Validate();
    minCount = own.minCount;
    maxCount = own.maxCount;
    for (BonusData& data : settingsPerTaskType) data.Validate();
}

const BonusSettings::BonusData& BonusSettings::GetTaskSettings(LevelTaskType taskType) {
    // Values are copied once, so Validate has to run before the first request; of duplicate task
    // types the first entry wins.
    if (!built) {
        for (const BonusData& data : settingsPerTaskType) settings.emplace(data.taskType, data);
        commonSettings = BonusData{LevelTaskType::None, probability, minCount, maxCount};
        built = true;
    }
    auto it = settings.find(taskType);
    return it == settings.end() ? commonSettings : it->second;
}

}  // namespace Marnivo
