/*
 * Each getter pairs one table with one level field and leaves the rest to Lookup, which fetches
 * the save record and reads the table at that level. Nothing is cached here, so a raised level
 * counts from the next call. Awake claims the shared slot through which other code reaches the
 * getters.
 */
#include "game/core/UpgradesManager.h"

#include "game/core/PersistentDataManager.h"
#include "game/core/SingleInstance.h"

namespace Marnivo {

engine::Ref<UpgradesManager> UpgradesManager::instance;

namespace {
// Level 0 when there is no save record to read.
float Lookup(const HelperUpgradeStruct& table, int32_t PersistentVorganStats::*level) {
    // The member pointer selects the level field, so one function serves every table:
    // &PersistentVorganStats::speedLevel makes it read the speed level.
    PersistentDataManager* record = PersistentDataManager::Instance();
    return table.ValueAt(record ? record->vorganStats.*level : 0);
}
}  // namespace

void UpgradesManager::Awake() {
    // The result can be ignored, as no set-up follows that a duplicate would have to skip.
    ClaimSingleInstance(instance, this, "UpgradesManager");
}

float UpgradesManager::FirebreathAngle() const {
    return Lookup(firebreathUpgrade, &PersistentVorganStats::firebreathLevel);
}
float UpgradesManager::MagnetRadius() const {
    return Lookup(magnetUpgrade, &PersistentVorganStats::magnetLevel);
}
float UpgradesManager::MagnetAccelValue() const {
    // Shares magnetLevel with MagnetRadius, so raising that one level moves both values along
    // their tables.
    return Lookup(magnetAccelUpgrade, &PersistentVorganStats::magnetLevel);
}
float UpgradesManager::RageTimerValue() const {
    return Lookup(rageUpgrade, &PersistentVorganStats::rageLevel);
}
float UpgradesManager::HpAmount() const {
    return Lookup(hpUpgrade, &PersistentVorganStats::hpLevel);
}
float UpgradesManager::SpeedValue() const {
    return Lookup(speedUpgrade, &PersistentVorganStats::speedLevel);
}
float UpgradesManager::TimerValue() const {
    return Lookup(timerUpgrade, &PersistentVorganStats::timerLevel);
}
float UpgradesManager::HpRefillValue() const {
    return Lookup(hpRefillUpgrade, &PersistentVorganStats::hpRefillLevel);
}

}  // namespace Marnivo
