#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Prefab.h"
#include "game/city/BonusType.h"
#include "game/core/LevelTaskType.h"

namespace Marnivo {

// What one bonus type drops at a crash: a number of tries, each with a chance of one bonus, with
// optional overrides per task type of the crashed object.
class BonusSettings {
public:
    class BonusData {
    public:
        LevelTaskType taskType = LevelTaskType::None;
        float probability = 0.1f;
        int32_t minCount = 1;
        int32_t maxCount = 1;

        // Counts into 1..10, and the most at least the fewest.
        void Validate();
    };

    BonusType bonusType = BonusType::Radiation;
    engine::Prefab bonusTemplate;  // the bonus object: a trigger volume and its collector
    float probability = 0.1f;
    int32_t minCount = 1;
    int32_t maxCount = 1;
    std::vector<BonusData> settingsPerTaskType;

    // The override for the task type, else the asset's own values.
    const BonusData& GetTaskSettings(LevelTaskType taskType);
    // The counts of the asset and of every override, as the editor checks them.
    void Validate();

private:
    std::map<LevelTaskType, BonusData> settings;
    BonusData commonSettings;
    bool built = false;
};

}  // namespace Marnivo
