/*
 * Adds the coin count and a HUD refresh to the base shop's own showing and updating.
 */
#include "game/ui/windows/UIIngameShop.h"

#include <string>

#include "engine/core/Debug.h"
#include "game/core/PersistentDataManager.h"
#include "game/monster/PlayerColliderScript.h"

namespace Marnivo {

void UIIngameShop::Start() {
    // Has to come before UpdateUI, which reads m_ColliderScript and logs an error while it is
    // null.
    ActiveMonster(m_ColliderScript);
    if (tabSelector) tabSelector->ChangeTab(0);
    UpdateUI();
}

void UIIngameShop::Show() {
    UIShopScreen::Show();
    ShowCoins();
}

void UIIngameShop::ShowCoins() {
    // Without a record the text keeps its last value.
    const PersistentDataManager* record = PersistentDataManager::Instance();
    if (record && coinsText) coinsText->text = std::to_string(record->coinCount);
}

void UIIngameShop::UpdateUI() {
    UIShopScreen::UpdateUI();
    ShowCoins();
    if (PlayerColliderScript* monster = m_ColliderScript.get()) {
        monster->UpdateRageButton();
    } else {
        engine::Debug::LogError("Player not set in UIIngameShop");
    }
}

}  // namespace Marnivo
