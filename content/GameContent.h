#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "content/BonusSettingsData.h"
#include "content/CityParameters.h"
#include "content/EnemyParameters.h"
#include "content/LootboxSettingsData.h"
#include "engine/animation/AnimatorController.h"
#include "game/core/Level.h"
#include "game/core/MonsterSettings.h"
#include "game/core/UpgradeTables.h"
#include "game/services/Sound.h"

namespace Marnivo {

// Everything the game is configured with, as read and checked from one content folder.
struct GameContent : UpgradeTables {
    std::filesystem::path folder;  // where it was read from

    std::vector<MonsterSettings> monsters;  // the roster; index = monster index
    std::vector<Level> levels;              // the catalogue; index = level index

    // A fresh record's starting counts, and enemies left out of every level's count.
    int32_t initialCoinCount = 0;
    int32_t initialRageCount = 1;
    int32_t initialFirebreathCount = 3;
    int32_t enemiesSubtract = 0;

    std::vector<Sound> sounds;

    CityParameters city;                     // how each level's city is generated
    std::vector<BonusSettingsData> bonuses;  // what crashes drop, in drop order
    LootboxSettingsData lootboxes;           // what drops from the sky, and where
    EnemyParameters enemies;                 // the enemy kinds and where they appear

    engine::AnimatorControllerPtr monsterAnimations;  // the monster's state machine

    int32_t cheatUnlockThreshold = 10;  // taps on the hidden cheat button that switch cheat mode on
};

}  // namespace Marnivo
