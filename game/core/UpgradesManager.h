#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/UpgradeTables.h"

namespace Marnivo {

// Turns the stored upgrade levels into gameplay values, read afresh on every request.
// The tables are the public fields of UpgradeTables.
class UpgradesManager : public engine::Behaviour, public UpgradeTables {
public:
    static engine::Ref<UpgradesManager> instance;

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
