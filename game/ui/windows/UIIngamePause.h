#pragma once

#include "game/ui/windows/UIIngameEnd.h"

namespace Marnivo {

// The pause window of a level: its buttons leave by the base's ways out.
class UIIngamePause : public UIIngameEnd {};

}  // namespace Marnivo
