#pragma once

#include "game/ui/windows/UIBaseWindow.h"

namespace Marnivo {

// The window that opens a picked-up lootbox.
class UIIngameOpenLootbox : public UIBaseWindow {};

}  // namespace Marnivo
