#pragma once

#include "game/core/HelperUpgradeStruct.h"

namespace Marnivo {

// The upgrade tables, each read at the level of the save record that it follows.
struct UpgradeTables {
    HelperUpgradeStruct firebreathUpgrade;   // firebreathLevel: tilt of the fire-breath volume
    HelperUpgradeStruct magnetUpgrade;       // magnetLevel: radius within which radiation flies in
    HelperUpgradeStruct magnetAccelUpgrade;  // magnetLevel: acceleration of a flying bonus
    HelperUpgradeStruct rageUpgrade;         // rageLevel: seconds of rage
    HelperUpgradeStruct speedUpgrade;        // speedLevel: factor on the walking speed
    HelperUpgradeStruct timerUpgrade;        // timerLevel: seconds added to every countdown
    HelperUpgradeStruct hpUpgrade;           // hpLevel: maximum health
    HelperUpgradeStruct hpStartUpgrade;      // hpLevel: health at level start
    HelperUpgradeStruct hpRefillUpgrade;     // hpRefillLevel: health given back by a heart
};

}  // namespace Marnivo
