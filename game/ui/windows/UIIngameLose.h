#pragma once

#include "game/ui/windows/UIIngameEnd.h"

namespace Marnivo {

// The window of a lost level.
class UIIngameLose : public UIIngameEnd {};

}  // namespace Marnivo
