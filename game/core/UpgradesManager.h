#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/HelperUpgradeStruct.h"

namespace Marnivo {

// Turns the stored upgrade levels into gameplay values, read afresh on every request.
class UpgradesManager : public engine::Behaviour {
public:
    static engine::Ref<UpgradesManager> instance;

    HelperUpgradeStruct firebreathUpgrade;
    HelperUpgradeStruct magnetUpgrade;
    HelperUpgradeStruct magnetAccelUpgrade;
    HelperUpgradeStruct rageUpgrade;
    HelperUpgradeStruct speedUpgrade;
    HelperUpgradeStruct timerUpgrade;
    HelperUpgradeStruct hpUpgrade;
    HelperUpgradeStruct hpStartUpgrade;
    HelperUpgradeStruct hpRefillUpgrade;

    void Awake() override;

    float FirebreathAngle() const;
    float MagnetRadius() const;
    float MagnetAccelValue() const;
    float RageTimerValue() const;
    float HpAmount() const;
    float SpeedValue() const;
    float TimerValue() const;
    float HpRefillValue() const;
};

}  // namespace Marnivo
