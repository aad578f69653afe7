/*
 * Builds the root object that carries the game manager and the other managers, and copies the
 * content's data into those that need it. The content is just read, so every scene can build its
 * own root from the same data.
 */
#include "content/RootObject.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/core/UpgradesManager.h"
#include "game/services/AdManager.h"
#include "game/services/SoundManager.h"

namespace Marnivo {

engine::GameObject* BuildRootObject(const GameContent& content) {
    engine::GameObject* root = engine::GameObject::Create("GameManager");
    root->AddComponent<GameManager>()->monsterData = content.monsters;
    root->AddComponent<PersistentDataManager>();

    auto* levels = root->AddComponent<LevelManager>();
    levels->levels = content.levels;
    levels->initialCoinCount = content.initialCoinCount;
    levels->initialRageCount = content.initialRageCount;
    levels->initialFirebreathCount = content.initialFirebreathCount;
    levels->enemiesSubtract = content.enemiesSubtract;

    // Seen as plain UpgradeTables, the manager takes just the tables from the content, and the
    // rest of its state stays untouched.
    UpgradeTables& tables = *root->AddComponent<UpgradesManager>();
    tables = content;

    root->AddComponent<SoundManager>()->sounds = content.sounds;
    root->AddComponent<AdManager>();
    return root;
}

}  // namespace Marnivo
