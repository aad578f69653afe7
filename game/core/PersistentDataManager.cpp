/*
 * Loads the save record from state.json at start, repairs or initialises it, and writes it back on
 * request. Awake runs Load and then FillInitialData, which fits the record to the level and
 * monster catalogues and either counts a launch or sets starting values. Three flags link the
 * steps: damagedOnLoad_ makes FillInitialData start fresh, saveBlocked_ makes Save refuse to
 * write, and saveFailed_ remembers a failure. The star and play-mode queries work from the record
 * in memory.
 */
#include "game/core/PersistentDataManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/CustomEvent.h"
#include "engine/platform/Files.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SaveRecordFormat.h"
#include "game/core/SingleInstance.h"

namespace Marnivo {

namespace {
engine::Ref<PersistentDataManager> instance;
engine::StaticReset resetInstance([] { instance = nullptr; });

void ResizeStars(std::vector<bool>& stars) {
    stars.resize(kStarSlots, false);
}
}  // namespace

PersistentDataManager* PersistentDataManager::Instance() {
    return SingleInstanceOrError(instance, "PersistentDataManager");
}

void PersistentDataManager::Awake() {
    // An instance that loses the claim must stop before it reads the file, so that a single record
    // is in use.
    if (!ClaimSingleInstance(instance, this, "PersistentDataManager")) return;
    fileName_ = (engine::Application::persistentDataPath() / "state.json").string();
    // Load comes first: FillInitialData reads damagedOnLoad_ and resizes lists that a later load
    // would replace.
    Load();
    FillInitialData();
}

bool PersistentDataManager::IsDataSaved() const {
    return engine::Files::Exists(fileName_);
}

bool PersistentDataManager::Save() {
    if (saveBlocked_) {
        engine::Debug::LogError("Not saving: " + fileName_ + " could not be read or moved aside");
        saveFailed_ = true;
        return false;
    }
    if (!engine::Files::WriteAllTextAtomic(fileName_, WriteSaveRecord(*this))) {
        // Not cleared by a later successful save, because SaveFailed reports on the whole run.
        saveFailed_ = true;
        return false;
    }
    return true;
}

void PersistentDataManager::Load() {
    // No file is the normal first launch: the defaults stay, and FillInitialData supplies the
    // starting values.
    if (!IsDataSaved()) return;
    const std::optional<std::string> text = engine::Files::ReadAllText(fileName_);
    std::string error;
    if (!text) {
        engine::Debug::LogError("Persistent data missing");
        KeepDamagedFile();
    } else if (text->empty() || !ReadSaveRecord(*text, *this, error)) {
        // ReadSaveRecord changes the record only on success, so the fields still hold what they
        // held before the attempt.
        engine::Debug::LogError("Persistent data corrupted");
        engine::Debug::LogError("state.json: " + (text->empty() ? std::string("empty") : error));
        KeepDamagedFile();
    }
    RepairOutOfRangeValues();
}

// The next save would replace the damaged file, so it goes aside first, by renaming: that needs no
// read access, so even a file that cannot be opened is kept. Should that fail too, this run never
// writes over it.
void PersistentDataManager::KeepDamagedFile() {
    // Set before the move is tried, since the record starts fresh whether or not the file can be
    // put aside.
    damagedOnLoad_ = true;
    if (auto kept = engine::Files::MoveAside(fileName_, "damaged")) {
        engine::Debug::LogWarning("The damaged save file was kept as " + kept->string() +
                                  "; starting from a fresh record");
        return;
    }
    saveBlocked_ = true;
    engine::Debug::LogError("The damaged save file " + fileName_ +
                            " could not be kept aside; it will not be saved over in this run");
}

// Changes the values in memory; the file keeps the old ones until the next Save.
void PersistentDataManager::RepairOutOfRangeValues() {
    auto atLeastZero = [](int32_t& value, const char* name) {
        if (value >= 0) return;
        engine::Debug::LogWarning(std::string("state.json: ") + name + " was " + std::to_string(value) +
                                  ", now 0");
        value = 0;
    };
    atLeastZero(coinCount, "coinCount");
    atLeastZero(rageCount, "rageCount");
    atLeastZero(firebreathCount, "firebreathCount");
    atLeastZero(timesLaunched, "timesLaunched");
    atLeastZero(askedRateUsCount, "askedRateUsCount");
    atLeastZero(reviveCount, "reviveCount");
    atLeastZero(vorganStats.magnetLevel, "vorganStats.magnetLevel");
    atLeastZero(vorganStats.speedLevel, "vorganStats.speedLevel");
    atLeastZero(vorganStats.firebreathLevel, "vorganStats.firebreathLevel");
    atLeastZero(vorganStats.rageLevel, "vorganStats.rageLevel");
    atLeastZero(vorganStats.hpLevel, "vorganStats.hpLevel");
    atLeastZero(vorganStats.timerLevel, "vorganStats.timerLevel");
    atLeastZero(vorganStats.hpRefillLevel, "vorganStats.hpRefillLevel");
    atLeastZero(dailyReward.rewardsInRow, "dailyReward.rewardsInRow");
    // 7 is what the seventh claim saves; the daily window wraps it to 0 when it next looks.
    if (dailyReward.daysRewarded < 0 || dailyReward.daysRewarded > 7) {
        engine::Debug::LogWarning("state.json: dailyReward.daysRewarded was " +
                                  std::to_string(dailyReward.daysRewarded) + ", now 0");
        dailyReward.daysRewarded = 0;
    }
    // The reader casts the stored integer unchecked, so a 5 in the file arrives here as a value
    // without a name.
    if (!IsValidControls(static_cast<int32_t>(controls))) {
        engine::Debug::LogWarning("state.json: controls was " +
                                  std::to_string(static_cast<int32_t>(controls)) + ", now Swipe");
        controls = Controls::Swipe;
    }
}

void PersistentDataManager::FillInitialData() {
    // Looked up by type instead of through Instance(), so their own Awake need not have run yet.
    auto* levelManager = engine::FindObjectOfType<LevelManager>();
    auto* gameManager = engine::FindObjectOfType<GameManager>();
    if (!levelManager || !gameManager) {
        engine::Debug::LogError("PersistentDataManager needs a GameManager and a LevelManager beside it");
        return;
    }
    const std::vector<Level>& levels = levelManager->levels;
    // Fits the list to the catalogue in both directions: ten saved entries with eight levels keep
    // the first eight.
    levelData.resize(levels.size());  // new entries are locked, with five empty star slots per mode
    persistentMonsterData.resize(gameManager->monsterData.size());

    // A damaged file that could not be moved aside still stands there, but holds no record to go on.
    if (IsDataSaved() && !damagedOnLoad_) {
        // Raised in memory only; it reaches the file with the next Save.
        AddToCount(timesLaunched, 1);
    } else {
        rageCount = levelManager->initialRageCount;
        firebreathCount = levelManager->initialFirebreathCount;
        coinCount = levelManager->initialCoinCount;
        vorganStats = PersistentVorganStats{};
        soundMuted = false;
        // The defaults in SaveRecord are Both and monster 1; a fresh start sets Swipe and monster
        // 0 instead.
        controls = Controls::Swipe;
        selectedMonster = 0;
        for (size_t j = 0; j < levelData.size(); ++j) {
            ResizeStars(levelData[j].starsEarned);
            ResizeStars(levelData[j].starsEarnedHM1);
            ResizeStars(levelData[j].starsEarnedHM2);
            // Resized entries start locked, so the levels open from the beginning must be copied
            // from the catalogue.
            levelData[j].unlocked = levels[j].unlocked;
            levelData[j].freeplay = levels[j].freeplay;
        }
        gameManager->UpdateMonsterUnlockStatus();
    }
    engine::CustomEvent("game_start", {{"rage_count", rageCount}, {"firebreath_count", firebreathCount}});
}

void PersistentDataManager::ResetSavedData() {
    // Removes the file, not the record in memory; a later Save writes that record out again.
    if (IsDataSaved()) engine::Files::Delete(fileName_);
}

int32_t PersistentDataManager::GetStarsCount() const {
    int32_t total = 0;
    for (const PersistentLevelData& level : levelData) {
        // The bound comes from the normal list; StarFlag reads a missing slot as false, so the
        // hard lists may be shorter.
        for (size_t j = 0; j < level.starsEarned.size(); ++j) {
            total += StarFlag(level.starsEarned, j) + StarFlag(level.starsEarnedHM1, j) +
                     StarFlag(level.starsEarnedHM2, j);
        }
        // Flags add as 0 or 1: three normal task stars, one hard1 task star and one enemies star
        // make 5 for the level.
        total += level.enemyStarEarned + level.enemyStarEarnedHM1 + level.enemyStarEarnedHM2;
    }
    return total;
}

bool PersistentDataManager::MayShowRateUs() const {
    const auto unlockedMonsters = std::count_if(persistentMonsterData.begin(), persistentMonsterData.end(),
                                                [](const PersistentMonsterData& m) { return m.unlocked; });
    // In 64 bits: a count read from disk may be near the int32 limit.
    const int64_t starsNeeded = 10 * int64_t{askedRateUsCount} + 15;
    // The star threshold is 15 at askedRateUsCount 0 and 35 at 2, so it climbs by 10 with each
    // step of the count.
    return unlockedMonsters >= 2 && GetStarsCount() >= starsNeeded && !askedRateUs;
}

bool PersistentDataManager::FirstPlayMode() const {
    const auto unlockedLevels = std::count_if(levelData.begin(), levelData.end(),
                                              [](const PersistentLevelData& l) { return l.unlocked; });
    // Holds until the first star is earned or a second level is open.
    return GetStarsCount() <= 0 && unlockedLevels < 2;
}

}  // namespace Marnivo
