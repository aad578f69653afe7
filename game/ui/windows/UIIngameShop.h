#pragma once

#include "game/ui/windows/UIShopScreen.h"

namespace Marnivo {

// The shop as opened inside a level (the rage button without a charge).
class UIIngameShop : public UIShopScreen {};

}  // namespace Marnivo
