#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/LevelModeEnum.h"
#include "game/core/LevelTaskType.h"

namespace Marnivo {

// One task of a level: what to crash or collect, and the target and reward per timed mode.
struct LevelTask {
    LevelTaskType type = LevelTaskType::None;  // None marks an empty slot
    int32_t count = 0;
    int32_t countHM1 = 0;
    int32_t countHM2 = 0;
    int32_t reward = 0;
    int32_t rewardHM1 = 0;
    int32_t rewardHM2 = 0;

    int32_t CountFor(LevelModeEnum mode) const;
};

// One entry of the level catalogue.
struct Level {
    std::string name;  // the level's scene
    bool unlocked = false;
    int32_t unlockCost = 0;
    int32_t unlockStarsCost = 0;
    bool freeplay = false;
    int32_t freeplayCost = 0;
    DayNightTime dayTime = DayNightTime::Day;
    std::vector<LevelTask> tasks;  // at most 5: the save record keeps 5 star slots per mode
    int32_t enemiesTaskReward = 0;
    int32_t enemiesTaskRewardHM1 = 0;
    int32_t enemiesTaskRewardHM2 = 0;
    int32_t allTasksReward = 0;
    int32_t allTasksRewardHM1 = 0;
    int32_t allTasksRewardHM2 = 0;
    int32_t levelTime = 0;  // countdown seconds before upgrades
};

}  // namespace Marnivo
