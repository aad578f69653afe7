/*
 * Keeps one root object alive across scene loads and answers for the monster roster. Awake settles
 * which instance stays, then Start sees to the music and the version bonus. The roster itself is
 * monsterData, while the unlock flags and the selection live in the save record, so an index that
 * is used on both lists has to fit both lengths.
 */
#include "game/core/GameManager.h"

#include "engine/core/Debug.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "game/core/LevelDataClass.h"
#include "game/core/LevelManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/services/SoundManager.h"

namespace Marnivo {

engine::Ref<GameManager> GameManager::gm;

namespace {
bool musicPlaying = false;  // the music is started once per run
engine::StaticReset reset([] {
    GameManager::gm = nullptr;
    musicPlaying = false;
});
}  // namespace

// True only for level 0 outside hard2; without a level manager it is false.
bool GameManager::relaxedMode() const {
    LevelManager* levels = LevelManager::Instance();
    return levels && levels->currentLevel == 0 && LevelDataClass::levelMode != LevelModeEnum::hard2;
}

void GameManager::Awake() {
    // A second root object removes itself here and leaves gm pointing at the first.
    if (gm) {
        engine::Destroy(gameObject());
        return;
    }
    gm = this;
    engine::DontDestroyOnLoad(gameObject());
}

// Runs once the whole root object has come to life, the save record included.
void GameManager::Start() {
    soundManager = SoundManager::Instance();
    if (!musicPlaying && soundManager) {
        soundManager->PlayMusic("music");
        musicPlaying = true;
    }
    PersistentDataManager* record = PersistentDataManager::Instance();
    if (record && !record->version_2_0_0) {
        // With timesLaunched at 1 nothing is paid, yet the flag is still set and saved, so that
        // player does not get the bonus at a later launch.
        if (record->timesLaunched > 1) AddToCount(record->coinCount, 5000);
        record->version_2_0_0 = true;
        record->Save();
    }
}

// Unlocks each monster whose star price is met and never locks one again. The result tells whether
// a flag changed; the record is not saved here, so that is left to the caller.
bool GameManager::UpdateMonsterUnlockStatus() {
    PersistentDataManager* record = PersistentDataManager::Instance();
    if (!record) return false;
    const int32_t stars = record->GetStarsCount();
    bool changed = false;
    // The two lists can differ in length: with 5 monsters and 4 saved entries the fifth is
    // skipped.
    const size_t count = std::min(monsterData.size(), record->persistentMonsterData.size());
    for (size_t i = 0; i < count; ++i) {
        if (stars >= monsterData[i].starsToUnlock && !record->persistentMonsterData[i].unlocked) {
            record->persistentMonsterData[i].unlocked = true;
            changed = true;
        }
    }
    return changed;
}

void GameManager::ChangeMonster(int monsterOffset) {
    PersistentDataManager* record = PersistentDataManager::Instance();
    if (!record) return;
    // Both bounds are checked before the record is indexed below; a refused change is logged and
    // the old selection stays.
    if (monsterOffset < 0 || monsterOffset >= static_cast<int>(monsterData.size()) ||
        monsterOffset >= static_cast<int>(record->persistentMonsterData.size())) {
        engine::Debug::Log("Cannot change monster to " + std::to_string(monsterOffset));
    } else if (record->persistentMonsterData[monsterOffset].unlocked) {
        record->selectedMonster = monsterOffset;
        record->Save();
    } else {
        engine::Debug::Log("Monster " + std::to_string(monsterOffset) + " not yet unlocked");
    }
}

int GameManager::SelectedMonsterIndex() const {
    PersistentDataManager* record = PersistentDataManager::Instance();
    // A stored 7 with 5 monsters gives 0, but the stored value itself is left as it is.
    if (!record || record->selectedMonster < 0 ||
        record->selectedMonster >= static_cast<int>(monsterData.size())) {
        return 0;
    }
    return record->selectedMonster;
}

MonsterSettings* GameManager::GetMonsterSettings() {
    // SelectedMonsterIndex gives 0 even for an empty roster, so emptiness must be ruled out before
    // indexing. The pointer returned leads into monsterData and goes stale if that vector
    // reallocates.
    if (monsterData.empty()) return nullptr;
    return &monsterData[SelectedMonsterIndex()];
}

engine::SpritePtr GameManager::GetSprite(UIPlace place) {
    MonsterSettings* settings = GetMonsterSettings();
    return settings ? settings->GetSprite(place) : nullptr;
}

}  // namespace Marnivo
