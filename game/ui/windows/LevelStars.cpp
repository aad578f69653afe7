/*
 * Looks up a level's data by index, counts a mode's stars and decides from them whether a hard
 * mode is open. HardModeOpen joins two tests: ModeBelowComplete looks at this one level,
 * HardModeStarsReached at a total the caller passes in. The lookups return pointers to elements
 * inside the managers' lists, so callers own nothing and must test for null.
 */
#include "game/ui/windows/LevelStars.h"

#include <string>

#include "engine/core/Debug.h"
#include "game/core/LevelManager.h"
#include "game/core/PersistentDataManager.h"

namespace Marnivo {

namespace {

constexpr size_t kShownTasks = 4;  // entry 0 of a row is the enemies star, so tasks 0 to 2 show

void ShowRow(const StarRow& row, const std::vector<bool>& stars, bool enemyStar) {
    for (size_t j = 0; j < kShownTasks; ++j) {
        // Entries run opposite to the tasks: j = 0 fills entry 3 and j = 2 fills entry 1, while j
        // = 3 lands on entry 0, which takes the enemies star instead of a task star.
        const size_t entry = kShownTasks - 1 - j;
        const bool shown = entry == 0 ? enemyStar : StarFlag(stars, j);
        if (entry < row.size() && row[entry]) row[entry]->SetActive(shown);
    }
}

void WarnNoLevelData(int index) {
    engine::Debug::LogWarning("No level data found for " + std::to_string(index));
}

}  // namespace

const Level* CatalogueLevel(int index) {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels || index < 0 || index >= static_cast<int>(levels->levels.size())) {
        WarnNoLevelData(index);
        return nullptr;
    }
    return &levels->levels[index];
}

PersistentLevelData* StoredLevel(int index) {
    PersistentDataManager* record = PersistentDataManager::Instance();
    const LevelManager* levels = LevelManager::Instance();
    // The index must lie in both lists, which may differ in length: with 12 stored levels and a
    // catalogue of 10, index 10 gives null.
    if (!record || !levels || index < 0 || index >= static_cast<int>(record->levelData.size()) ||
        index >= static_cast<int>(levels->levels.size())) {
        WarnNoLevelData(index);
        return nullptr;
    }
    return &record->levelData[index];
}

int32_t ModeStars(const PersistentLevelData& level, LevelModeEnum mode) {
    const std::vector<bool>* stars = StarsOf(level, mode);
    const bool* enemyStar = EnemyStarOf(level, mode);
    if (!stars || !enemyStar) return 0;
    int32_t total = *enemyStar ? 1 : 0;
    // Task 3 counts here although ShowRow has no entry for it, so the total can reach 5 while a
    // row lights at most 4.
    for (size_t j = 0; j < kShownTasks; ++j) total += StarFlag(*stars, j) ? 1 : 0;
    return total;
}

bool ModeBelowComplete(const PersistentLevelData& level, LevelModeEnum hardMode) {
    constexpr int32_t completeMode = 4;
    switch (hardMode) {
        case LevelModeEnum::hard1:
            return ModeStars(level, LevelModeEnum::normal) >= completeMode;
        case LevelModeEnum::hard2:
            return ModeStars(level, LevelModeEnum::hard1) >= completeMode;
        // The normal mode has no mode below it and ends here, so HardModeOpen is false for it too.
        default:
            return false;
    }
}

bool HardModeStarsReached(LevelModeEnum hardMode, int32_t totalStars) {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels || (hardMode != LevelModeEnum::hard1 && hardMode != LevelModeEnum::hard2)) return false;
    // A zero-based catalogue index, so hard1 needs at least three levels and hard2 four. If the
    // gate level costs 30 stars, a total of 29 is too few and 30 is enough.
    const size_t gate = hardMode == LevelModeEnum::hard1 ? 2 : 3;
    return gate < levels->levels.size() && totalStars >= levels->levels[gate].unlockStarsCost;
}

bool HardModeOpen(const PersistentLevelData& level, LevelModeEnum hardMode, int32_t totalStars) {
    return ModeBelowComplete(level, hardMode) && HardModeStarsReached(hardMode, totalStars);
}

void ShowStarRows(const PersistentLevelData& level, const StarRow& normal, const StarRow& hard1,
                  const StarRow& hard2) {
    ShowRow(normal, level.starsEarned, level.enemyStarEarned);
    ShowRow(hard1, level.starsEarnedHM1, level.enemyStarEarnedHM1);
    ShowRow(hard2, level.starsEarnedHM2, level.enemyStarEarnedHM2);
}

}  // namespace Marnivo
