#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/core/Level.h"

namespace Marnivo {

// The level catalogue and the state of the level being played: mode, crash statistics per task
// type, enemies. Starts, reloads and advances levels, and unlocks them in the save record.
class LevelManager : public engine::Behaviour {
public:
    using OnLevelStatsChanged = engine::Event<std::vector<int32_t>&, LevelTaskType>;

    int32_t initialRageCount = 1;
    int32_t initialFirebreathCount = 3;
    int32_t initialCoinCount = 0;
    int32_t enemiesSubtract = 0;
    std::vector<Level> levels;
    int32_t currentLevel = 0;
    std::vector<int32_t> stats;  // one slot per task type
    static OnLevelStatsChanged onLevelStatsChanged;

    static LevelManager* Instance();

    void Awake() override;

    // The level being played; a default level when the catalogue is empty.
    const Level& GetCurrentLevel() const;
    bool LoadLevel(int levelIndex);
    void ReloadLevel();
    void LoadNextLevel();
    void UnlockNextLevel();
    void LoadMenu();
    void CalculateEnemies();
    void ResetRadCollected();
    void OnCrashed(LevelTaskType type);
    bool IsLevelTasksDone() const;

private:
    void LoadLevel(const std::string& levelName);
};

}  // namespace Marnivo
