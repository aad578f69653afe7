/*
 * Builds the game's root object for tests without a scene file. A test takes a RootData, changes
 * the fields it cares about and hands it to MakeRootObject, which copies them into newly added
 * components while these are still asleep. Changes made to the RootData afterwards do not reach
 * the object.
 */
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/core/UpgradesManager.h"
#include "game/services/AdManager.h"
#include "game/services/SoundManager.h"

namespace testing_support {

// The data a root object is built from; small defaults that tests change as they need.
struct RootData {
    std::vector<Marnivo::Level> levels = DefaultLevels(3);
    std::vector<Marnivo::MonsterSettings> monsters = DefaultMonsters();
    std::vector<Marnivo::Sound> sounds;
    // Three entries in the first list go with two in the second, as there is one step fewer than
    // there are values.
    Marnivo::HelperUpgradeStruct speedUpgrade{{1.0f, 1.2f, 1.4f}, {100, 200}};
    Marnivo::HelperUpgradeStruct magnetUpgrade{{3, 4, 5}, {50, 60}};
    // The second list is empty here, unlike in the two upgrades above.
    Marnivo::HelperUpgradeStruct magnetAccelUpgrade{{10, 20, 30}, {}};
    Marnivo::HelperUpgradeStruct timerUpgrade;
    Marnivo::HelperUpgradeStruct hpRefillUpgrade;
    Marnivo::HelperUpgradeStruct rageUpgrade;
    Marnivo::HelperUpgradeStruct hpUpgrade;
    Marnivo::HelperUpgradeStruct hpStartUpgrade;
    Marnivo::HelperUpgradeStruct firebreathUpgrade;

    // A count of 3 gives Level0, Level1 and Level2 of 120 each, with only Level0 unlocked; 0 gives
    // an empty list.
    static std::vector<Marnivo::Level> DefaultLevels(int count) {
        std::vector<Marnivo::Level> levels(count);
        for (int i = 0; i < count; ++i) {
            levels[i].name = "Level" + std::to_string(i);
            levels[i].unlocked = i == 0;
            levels[i].levelTime = 120;
        }
        return levels;
    }

    static std::vector<Marnivo::MonsterSettings> DefaultMonsters() {
        std::vector<Marnivo::MonsterSettings> monsters(3);
        // One entry for each of the three monsters, so both sizes and the loop limit must change
        // together. Monster0 needs no stars.
        const int stars[] = {0, 5, 10};
        for (int i = 0; i < 3; ++i) {
            monsters[i].name = "Monster" + std::to_string(i);
            monsters[i].starsToUnlock = stars[i];
        }
        return monsters;
    }
};

// Builds the root object as a scene would: whole first, then every component wakes.
inline engine::GameObject* MakeRootObject(const RootData& data) {
    // Holds back the waking of the components until the function returns. Without it a component
    // could wake before its data below is set, or before its neighbours on the root exist.
    engine::World::BuildScope scope(engine::World::Current());
    engine::GameObject* root = engine::GameObject::Create("GameManager");
    root->AddComponent<Marnivo::GameManager>()->monsterData = data.monsters;
    root->AddComponent<Marnivo::PersistentDataManager>();
    root->AddComponent<Marnivo::LevelManager>()->levels = data.levels;
    auto* upgrades = root->AddComponent<Marnivo::UpgradesManager>();
    upgrades->speedUpgrade = data.speedUpgrade;
    upgrades->magnetUpgrade = data.magnetUpgrade;
    upgrades->magnetAccelUpgrade = data.magnetAccelUpgrade;
    upgrades->timerUpgrade = data.timerUpgrade;
    upgrades->hpRefillUpgrade = data.hpRefillUpgrade;
    upgrades->rageUpgrade = data.rageUpgrade;
    upgrades->hpUpgrade = data.hpUpgrade;
    upgrades->hpStartUpgrade = data.hpStartUpgrade;
    upgrades->firebreathUpgrade = data.firebreathUpgrade;
    root->AddComponent<Marnivo::SoundManager>()->sounds = data.sounds;
    root->AddComponent<Marnivo::AdManager>();
    return root;
}

}  // namespace testing_support
