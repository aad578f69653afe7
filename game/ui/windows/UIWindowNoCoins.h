#pragma once

#include "engine/core/Ref.h"
#include "game/ui/windows/UIBaseWindow.h"

namespace Marnivo {

class UIShopScreen;

// Tells the player that the currency does not suffice, and leads to the shop's currency tab.
class UIWindowNoCoins : public UIBaseWindow {
public:
    engine::Ref<UIShopScreen> windowShop;

    void Init();
    void OpenShop();
};

}  // namespace Marnivo
