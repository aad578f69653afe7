#pragma once

#include "game/ui/windows/UIBaseWindow.h"

namespace Marnivo {

// The notice that no video is available right now.
class UINoVideo : public UIBaseWindow {};

}  // namespace Marnivo
