#pragma once

#include "game/ui/windows/UIBaseWindow.h"

namespace Marnivo {

// A window that offers a reward for watching a video (a fire-breath charge).
class UIWindowWatchReward : public UIBaseWindow {};

}  // namespace Marnivo
