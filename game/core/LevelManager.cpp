/*
 * Starts levels from the catalogue, counts what gets crashed in the running one and decides
 * whether its tasks are done. Starting by index clears the statistics, moves currentLevel and
 * stores the level's name in LevelLoader before the loading scene is requested. OnCrashed fills
 * the statistics that IsLevelTasksDone later compares with the targets of the current mode. Mode
 * and enemy counts live in static fields of LevelDataClass; unlocking goes through the save
 * record, whose levelData uses the same level index.
 */
#include "game/core/LevelManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/CustomEvent.h"
#include "game/core/LevelDataClass.h"
#include "game/core/LevelLoader.h"
#include "game/core/PersistentDataManager.h"
#include "game/core/SingleInstance.h"
#include "game/core/UITimerController.h"
#include "game/enemies/EnemySpawnPoint.h"

namespace Marnivo {

LevelManager::OnLevelStatsChanged LevelManager::onLevelStatsChanged;

namespace {
engine::Ref<LevelManager> instance;
// Reference and subscribers are both static, so they are dropped together; otherwise old listeners
// would outlast the manager they belonged to.
engine::StaticReset reset([] {
    instance = nullptr;
    LevelManager::onLevelStatsChanged.Clear();
});
}  // namespace

LevelManager* LevelManager::Instance() {
    return SingleInstanceOrError(instance, "LevelManager");
}

void LevelManager::Awake() {
    // An instance that loses the claim leaves with empty stats; OnCrashed and IsLevelTasksDone
    // check the size for that reason.
    if (!ClaimSingleInstance(instance, this, "LevelManager")) return;
    stats.assign(kLevelTaskTypeCount, 0);
}

const Level& LevelManager::GetCurrentLevel() const {
    // Static because a reference is returned, which must stay valid after the call.
    static const Level none;
    if (currentLevel < 0 || currentLevel >= static_cast<int>(levels.size())) return none;
    return levels[currentLevel];
}

bool LevelManager::LoadLevel(int levelIndex) {
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size())) {
        engine::Debug::LogWarning("Level not found: " + std::to_string(levelIndex));
        return false;
    }
    // Reset only after the index check, so a refused request leaves the running level and its
    // statistics as they were.
    stats.assign(kLevelTaskTypeCount, 0);
    currentLevel = levelIndex;
    engine::CustomEvent("level" + std::to_string(levelIndex) + "_start",
                        {{"mode", std::string(ToString(LevelDataClass::levelMode))}});
    engine::CustomEvent(LevelDataClass::levelMode == LevelModeEnum::free ? "freemode" : "timedmode");
    // Picks the private overload by name, which does no checking of its own.
    LoadLevel(levels[levelIndex].name);
    return true;
}

void LevelManager::LoadLevel(const std::string& levelName) {
    LevelLoader::levelToLoad = levelName;
    engine::Runtime::Current().scenes().LoadScene("LoadingScene");
}

void LevelManager::ReloadLevel() {
    LoadLevel(currentLevel);
}

void LevelManager::LoadNextLevel() {
    // With three levels and currentLevel 2, LoadLevel(3) returns false, currentLevel stays 2 and
    // the menu opens.
    if (!LoadLevel(currentLevel + 1)) {
        LoadMenu();
        engine::Debug::LogWarning("No more levels, last one is " + std::to_string(currentLevel));
        return;
    }
    PersistentDataManager* record = PersistentDataManager::Instance();
    // currentLevel already means the new level here. Its loading has been requested, so a missing
    // record just skips the unlocking.
    if (!record || currentLevel >= static_cast<int>(record->levelData.size())) return;
    if (!record->levelData[currentLevel].unlocked) {
        levels[currentLevel].unlocked = true;
        record->levelData[currentLevel].unlocked = true;
        record->Save();
    }
}

void LevelManager::UnlockNextLevel() {
    PersistentDataManager* record = PersistentDataManager::Instance();
    const int next = currentLevel + 1;
    if (!record || next < 0 || next >= static_cast<int>(levels.size()) ||
        next >= static_cast<int>(record->levelData.size())) {
        return;
    }
    // Writes the file only when the flag really changes; repeated calls cost no further save.
    if (!record->levelData[next].unlocked) {
        record->levelData[next].unlocked = true;
        record->Save();
    }
}

void LevelManager::LoadMenu() {
    engine::Runtime::Current().scenes().LoadScene("MenuMap");
}

void LevelManager::CalculateEnemies() {
    // Both counters start from zero, so a repeated call recounts instead of adding up.
    LevelDataClass::enemiesCount = 0;
    LevelDataClass::enemiesDestroyed = 0;
    // The points count by the very rule by which they spawn, so every counted enemy can appear.
    if (engine::GameObject* points = engine::GameObject::Find("EnemySpawnPoints")) {
        for (EnemySpawnPoint* point : points->GetComponentsInChildren<EnemySpawnPoint>()) {
            if (point->isOkToSpawn()) LevelDataClass::enemiesCount += 1;
        }
    }
    // Five spawnable points with enemiesSubtract 2 give 3; one point gives 0, not -1.
    LevelDataClass::enemiesCount = std::max(0, LevelDataClass::enemiesCount - enemiesSubtract);
}

void LevelManager::ResetRadCollected() {
    LevelDataClass::radCollected = 0;
}

void LevelManager::OnCrashed(LevelTaskType type) {
    const auto index = static_cast<int32_t>(type);
    if (!IsValidLevelTaskType(index) || index >= static_cast<int32_t>(stats.size())) {
        engine::Debug::LogError("OnCrashed: no statistic for task type " + std::to_string(index));
        return;
    }
    // Counted before the time check, so destroyed enemies still add up after the countdown has
    // ended, while stats no longer change.
    if (type == LevelTaskType::Enemies) LevelDataClass::enemiesDestroyed += 1;
    // Without a countdown in the scene there is no time limit to stop the count.
    if (UITimerController::instance && UITimerController::instance->timerTime <= 0) return;
    stats[index] += 1;
    // Listeners receive a reference to stats itself, not a copy.
    onLevelStatsChanged.Invoke(stats, type);
}

bool LevelManager::IsLevelTasksDone() const {
    const LevelModeEnum mode = LevelDataClass::levelMode;
    if (mode == LevelModeEnum::free) return true;
    for (const LevelTask& task : GetCurrentLevel().tasks) {
        if (task.type == LevelTaskType::None) continue;
        const auto index = static_cast<size_t>(task.type);
        // A slot that does not exist counts as 0, so a task with a positive target stays open.
        const int32_t counted = index < stats.size() ? stats[index] : 0;
        if (counted < task.CountFor(mode)) return false;
    }
    // Also reached when the level lists no tasks: nothing is left to do.
    return true;
}

}  // namespace Marnivo
