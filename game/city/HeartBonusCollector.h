#pragma once

#include "game/city/BonusCollector.h"

namespace Marnivo {

// A heart: health back by the refill upgrade.
class HeartBonusCollector : public BonusCollector {
protected:
    void Grant() override;
};

}  // namespace Marnivo
