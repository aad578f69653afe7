#include "game/ui/windows/LevelStars.h"

#include "game/core/LevelManager.h"

namespace Marnivo {

namespace {

constexpr size_t kShownTasks = 4;  // entry 0 of a row is the enemies star, so tasks 0 to 2 show

void ShowRow(const StarRow& row, const std::vector<bool>& stars, bool enemyStar) {
    for (size_t j = 0; j < kShownTasks; ++j) {
        const size_t entry = kShownTasks - 1 - j;
        const bool shown = entry == 0 ? enemyStar : StarFlag(stars, j);
        if (entry < row.size() && row[entry]) row[entry]->SetActive(shown);
    }
}

}  // namespace

int32_t ModeStars(const PersistentLevelData& level, LevelModeEnum mode) {
    auto count = [](const std::vector<bool>& stars, bool enemyStar) {
        int32_t total = enemyStar ? 1 : 0;
        for (size_t j = 0; j < kShownTasks; ++j) total += StarFlag(stars, j) ? 1 : 0;
        return total;
    };
    switch (mode) {
        case LevelModeEnum::normal:
            return count(level.starsEarned, level.enemyStarEarned);
        case LevelModeEnum::hard1:
            return count(level.starsEarnedHM1, level.enemyStarEarnedHM1);
        case LevelModeEnum::hard2:
            return count(level.starsEarnedHM2, level.enemyStarEarnedHM2);
        case LevelModeEnum::free:
            break;
    }
    return 0;
}

bool ModeBelowComplete(const PersistentLevelData& level, LevelModeEnum hardMode) {
    constexpr int32_t completeMode = 4;
    switch (hardMode) {
        case LevelModeEnum::hard1:
            return ModeStars(level, LevelModeEnum::normal) >= completeMode;
        case LevelModeEnum::hard2:
            return ModeStars(level, LevelModeEnum::hard1) >= completeMode;
        default:
            return false;
    }
}

bool HardModeStarsReached(LevelModeEnum hardMode, int32_t totalStars) {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels || (hardMode != LevelModeEnum::hard1 && hardMode != LevelModeEnum::hard2)) return false;
    const size_t gate = hardMode == LevelModeEnum::hard1 ? 2 : 3;
    return gate < levels->levels.size() && totalStars >= levels->levels[gate].unlockStarsCost;
}

void ShowStarRows(const PersistentLevelData& level, const StarRow& normal, const StarRow& hard1,
                  const StarRow& hard2) {
    ShowRow(normal, level.starsEarned, level.enemyStarEarned);
    ShowRow(hard1, level.starsEarnedHM1, level.enemyStarEarnedHM1);
    ShowRow(hard2, level.starsEarnedHM2, level.enemyStarEarnedHM2);
}

}  // namespace Marnivo
