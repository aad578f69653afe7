#pragma once

#include "game/ui/windows/UIWindowWatchReward.h"

namespace Marnivo {

// The revive offer at the monster's first fall.
class UIIngameRevive : public UIWindowWatchReward {};

}  // namespace Marnivo
