#pragma once

#include "game/city/BonusCollector.h"

namespace Marnivo {

// A fire-breath charge.
class FirebreathBonusCollector : public BonusCollector {
protected:
    void Grant() override;
};

}  // namespace Marnivo
