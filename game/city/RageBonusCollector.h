#pragma once

#include "game/city/BonusCollector.h"

namespace Marnivo {

// A rage charge.
class RageBonusCollector : public BonusCollector {
protected:
    void Grant() override;
};

}  // namespace Marnivo
