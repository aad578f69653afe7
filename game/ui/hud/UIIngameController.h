/*
 * Gives other level code one static place to reach the HUD's displays and windows. The reference
 * is set in Awake and the monster's control is found in Start, so neither can be relied on
 * earlier. The object references may be unset, and users check them before use.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Marnivo {

// Forward declarations are enough for the references below; code that calls into a window includes
// its header.
class PlayerUserControl;
class UIIngameWin;
class UIIngameShop;
class UIToastLabel;
class UIWindowWatchReward;
class UINoVideo;
class UIInfoLabel;
class UIIngameRevive;
class UIIngameOpenLootbox;

// The level's HUD hub: it holds the displays, buttons and in-level windows, forwards the buttons to
// the monster and hides or fades the steering buttons.
class UIIngameController : public engine::Behaviour {
public:
    static engine::Ref<UIIngameController> instance;

    engine::Ref<engine::Button> rageButton;
    engine::Ref<engine::Button> fireBreathButton;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Image> hpBar;
    engine::Ref<engine::Text> hpText;
    engine::Ref<engine::GameObject> fpsCounter;
    engine::Ref<UIIngameWin> uiIngameWin;
    engine::Ref<UIIngameShop> uiShop;
    engine::Ref<UIToastLabel> windowCollect;
    engine::Ref<UIWindowWatchReward> windowWatchAD;
    engine::Ref<UINoVideo> windowNoVideo;
    // The task display opens this once the level's tasks are done, except in relaxed mode.
    engine::Ref<UIInfoLabel> windowInfo;
    engine::Ref<UIIngameRevive> uiRevive;
    // Each steering button needs an Animator with the "ControlButton_Hide" state to fade.
    engine::Ref<engine::GameObject> leftButton;
    engine::Ref<engine::GameObject> rightButton;
    engine::Ref<engine::Button> lootboxButton;
    engine::Ref<UIIngameOpenLootbox> lootboxUI;

    void Awake() override;
    void Start() override;

    void OnRageButtonClick();
    void OnFireBreathButtonClick();
    void OnLeftButtonDown();
    void OnLeftButtonUp();
    void OnRightButtonDown();
    void OnRightButtonUp();

private:
    void SendButtonsToFade();

    // Set at the first steering press and not cleared again.
    bool isButtonsPressed = false;
    engine::Ref<PlayerUserControl> playerControl;
};

}  // namespace Marnivo
