#pragma once

#include <cstdint>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ui/hud/UIInfoLabel.h"
#include "game/ui/hud/UIMessage.h"
#include "game/ui/windows/UIShopScreen.h"

namespace Marnivo {

class UIExclamationWidget;
class UIUpgradeScreen;
class UIWindowLocked;
class UIWindowNoCoins;
class UIWindowPlay;

// The map, the game's main menu: currency and total stars, one button per level (its children), and
// the windows reached from them. Stars open levels and hard modes; a level bought with currency, or
// opened by playing through, stays open whatever the stars say.
class UIMapScreen : public engine::Behaviour {
public:
    engine::Ref<engine::Text> gameCashText;
    engine::Ref<engine::Text> starsText;
    int32_t totalStars = 0;
    engine::Ref<UIWindowPlay> windowPlay;
    engine::Ref<UIWindowLocked> windowLocked;
    engine::Ref<UIWindowNoCoins> windowNoCoins;
    engine::Ref<UIShopScreen> windowShop;
    engine::Ref<UIInfoLabel> windowInfo;
    engine::Ref<UIUpgradeScreen> windowUpgrade;
    engine::Ref<engine::GameObject> cheatButton;  // shown again only by the cheat enabler
    engine::Ref<engine::GameObject> dailyExclamation;
    engine::Ref<engine::GameObject> windowRateUS;
    engine::SpritePtr activeLevelButton;  // the picture of an open level's button
    engine::Ref<UIMessage> uiMessage;
    engine::Ref<UIExclamationWidget> upgradeExclamation;
    engine::Ref<UIExclamationWidget> upgradeExclamationInShop;
    bool displayUpgradeExclamation = false;  // some upgrade is affordable; set by the upgrade rows

    void Start() override;

    void UpdateCash();
    void UpdateStars();
    void UpdateLevelButtons();

    void ShowWindowLocked();
    void ResetProgress();
    void ShowRateUs();
    void OnClickRateUs();

private:
    engine::Coroutine AnnounceUnlockedMonsters();

    engine::Subscription shopOperation;
};

}  // namespace Marnivo
