#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/hud/UIInfoLabel.h"
#include "game/ui/windows/UIBaseWindow.h"
#include "game/ui/windows/UITabSelectorWidget.h"

namespace Marnivo {

class UIWindowNoCoins;

// The shop window: rage bundles on tab 0. Every change of the player's stock raises onShopOperation,
// so the screen below refreshes its currency.
class UIShopScreen : public UIBaseWindow {
public:
    engine::Ref<UIWindowNoCoins> windowNoCoins;
    engine::Ref<UIInfoLabel> windowInfo;
    engine::Ref<UITabSelectorWidget> tabSelector;
    engine::Event<> onShopOperation;

    virtual void UpdateUI();

    void Buy5Rage();
    void Buy20Rage();
    void Buy50Rage();
    void Cheat5000Rads();

private:
    void BuyRage(int32_t coinCost, int32_t rageCount);
};

}  // namespace Marnivo
