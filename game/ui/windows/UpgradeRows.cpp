/*
 * Describes the upgrade rows to UIBuyUpgradeWidget: each constructor only passes the level field
 * it raises, the table it reads, how its value is displayed, a flag and an event name. The rows
 * add no logic of their own, so behaviour common to them belongs in the base class. The braces
 * fill the description by position, so its order must match the base's.
 */
#include "game/ui/windows/UpgradeRows.h"

#include "game/core/SaveRecord.h"
#include "game/core/UpgradeTables.h"

namespace Marnivo {

using Stats = PersistentVorganStats;

UpgradeFirebreath::UpgradeFirebreath()
    : UIBuyUpgradeWidget({&Stats::firebreathLevel, &UpgradeTables::firebreathUpgrade, ValueDisplay::None,
                          true, "rad_spent_upgrade_firebreath"}) {}

UpgradeHp::UpgradeHp()
    : UIBuyUpgradeWidget({&Stats::hpLevel, &UpgradeTables::hpUpgrade, ValueDisplay::Table, true,
                          "rad_spent_upgrade_maxhp"}) {}

UpgradeHpRefill::UpgradeHpRefill()
    : UIBuyUpgradeWidget({&Stats::hpRefillLevel, &UpgradeTables::hpRefillUpgrade, ValueDisplay::None, false,
                          "rad_spent_upgrade_hprefill"}) {}

UpgradeMagnet::UpgradeMagnet()
    : UIBuyUpgradeWidget({&Stats::magnetLevel, &UpgradeTables::magnetUpgrade, ValueDisplay::Linear, true,
                          "rad_spent_upgrade_magnet"}) {}

// Here alone a second level field, firebreathLevel, is passed; the other rows leave that last
// entry at its default.
UpgradeRage::UpgradeRage()
    : UIBuyUpgradeWidget({&Stats::rageLevel, &UpgradeTables::rageUpgrade, ValueDisplay::None, false,
                          "rad_spent_upgrade_rage", &Stats::firebreathLevel}) {}

UpgradeSpeed::UpgradeSpeed()
    : UIBuyUpgradeWidget({&Stats::speedLevel, &UpgradeTables::speedUpgrade, ValueDisplay::Linear, false,
                          "rad_spent_upgrade_speed"}) {}

UpgradeTimer::UpgradeTimer()
    : UIBuyUpgradeWidget({&Stats::timerLevel, &UpgradeTables::timerUpgrade, ValueDisplay::None, false,
                          "rad_spent_upgrade_timer"}) {}

}  // namespace Marnivo
