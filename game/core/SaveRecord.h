#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/LevelModeEnum.h"

namespace Marnivo {

// Control scheme, stored as its integer.
enum class Controls : int32_t { Both = 0, Swipe = 1, ScreenButtons = 2 };

const char* ToString(Controls controls);
bool IsValidControls(int32_t value);

inline constexpr int kStarSlots = 5;

// Adds to a stored count (currency, charges, launches): counts come from disk and may already be near
// the int32 limit, so the sum stops at the limits instead of wrapping.
void AddToCount(int32_t& count, int32_t amount);

// Progress of one level; index = level index in the catalogue.
struct PersistentLevelData {
    bool unlocked = false;
    bool freeplay = false;
    std::vector<bool> starsEarned = std::vector<bool>(kStarSlots, false);  // mode normal, one per task slot
    std::vector<bool> starsEarnedHM1 = std::vector<bool>(kStarSlots, false);  // hard1
    std::vector<bool> starsEarnedHM2 = std::vector<bool>(kStarSlots, false);  // hard2
    bool enemyStarEarned = false;
    bool enemyStarEarnedHM1 = false;
    bool enemyStarEarnedHM2 = false;
};

// A star list read from disk may be shorter than the task slots: a missing flag reads false.
bool StarFlag(const std::vector<bool>& stars, size_t slot);

// The task stars and the enemies star of a timed mode; null in free play, which earns none.
std::vector<bool>* StarsOf(PersistentLevelData& level, LevelModeEnum mode);
const std::vector<bool>* StarsOf(const PersistentLevelData& level, LevelModeEnum mode);
bool* EnemyStarOf(PersistentLevelData& level, LevelModeEnum mode);
const bool* EnemyStarOf(const PersistentLevelData& level, LevelModeEnum mode);

struct PersistentMonsterData {
    bool unlocked = false;
};

// Upgrade levels: level n means n upgrades bought.
struct PersistentVorganStats {
    int32_t magnetLevel = 0;
    int32_t speedLevel = 0;
    int32_t firebreathLevel = 0;
    int32_t rageLevel = 0;
    int32_t hpLevel = 0;
    int32_t timerLevel = 0;
    int32_t hpRefillLevel = 0;
};

struct DailyRewardStruct {
    std::string lastRewardClaimedTime;  // round-trip local time text; empty when never claimed
    int32_t rewardsInRow = 0;
    int32_t daysRewarded = 0;  // next reward day, 0 to 6
};

// The fields of the save record, in the order of the keys in state.json.
struct SaveRecord {
    int32_t coinCount = 0;
    int32_t rageCount = 0;
    int32_t firebreathCount = 0;
    int32_t timesLaunched = 0;
    bool soundMuted = false;
    std::vector<PersistentLevelData> levelData;
    PersistentVorganStats vorganStats;
    DailyRewardStruct dailyReward;
    std::vector<PersistentMonsterData> persistentMonsterData;
    bool version_2_0_0 = false;
    int32_t selectedMonster = 1;
    bool askedRateUs = false;
    int32_t askedRateUsCount = 0;
    Controls controls = Controls::Both;
    int32_t reviveCount = 0;
};

}  // namespace Marnivo
