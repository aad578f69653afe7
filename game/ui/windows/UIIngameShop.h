#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/windows/UIShopScreen.h"

namespace Marnivo {

class PlayerColliderScript;

// The shop as opened inside a level (the rage button without a charge): it also shows the currency
// and refreshes the HUD's rage count after a purchase.
class UIIngameShop : public UIShopScreen {
public:
    engine::Ref<engine::Text> coinsText;

    void Start() override;
    // Radiation collected since the last visit shows at once.
    void Show() override;
    void UpdateUI() override;

private:
    void ShowCoins();

    engine::Ref<PlayerColliderScript> m_ColliderScript;
};

}  // namespace Marnivo
