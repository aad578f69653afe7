#pragma once

#include "game/ui/windows/UIIngameEnd.h"

namespace Marnivo {

// The level-end summary window, opened by the countdown once the timed level is over.
class UIIngameWin : public UIIngameEnd {};

}  // namespace Marnivo
