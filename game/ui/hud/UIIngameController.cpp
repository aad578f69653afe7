/*
 * Passes HUD button events to the player's control component, which Start looks up on the selected
 * monster. If there is none, the presses are dropped. Start also decides which parts of the HUD
 * are visible from the cheat mode, the build type and the chosen control scheme. The first press
 * of a steering button also starts the fade of both.
 */
#include "game/ui/hud/UIIngameController.h"

#include "engine/animation/Animator.h"
#include "engine/platform/Application.h"
#include "game/core/GameManager.h"
#include "game/core/MonsterSelector.h"
#include "game/core/PersistentDataManager.h"
#include "game/monster/PlayerUserControl.h"
#include "game/ui/hud/UIInfoLabel.h"
#include "game/ui/hud/UIToastLabel.h"
#include "game/ui/windows/UIIngameOpenLootbox.h"
#include "game/ui/windows/UIIngameRevive.h"
#include "game/ui/windows/UIIngameShop.h"
#include "game/ui/windows/UIIngameWin.h"
#include "game/ui/windows/UINoVideo.h"

namespace Marnivo {

// Null until the first Awake, so readers test it before use, as the task display does.
engine::Ref<UIIngameController> UIIngameController::instance;

// A later hub replaces an earlier one.
void UIIngameController::Awake() {
    instance = this;
}

void UIIngameController::Start() {
    if (engine::GameObject* player = MonsterSelector::Player())
        playerControl = player->GetComponent<PlayerUserControl>();
    // The counter is visible when either condition holds, so a missing GameManager still leaves it
    // on in a development build.
    if (fpsCounter) {
        const bool cheat = GameManager::gm && GameManager::gm->cheatMode;
        fpsCounter->SetActive(cheat || engine::Application::isDevelopmentBuild());
    }
    PersistentDataManager* record = PersistentDataManager::Instance();
    if (record && record->controls == Controls::Swipe) {
        for (const auto& button : {leftButton, rightButton}) {
            // Swipe control hides each button's parent, and with it everything else under that
            // parent. A button without a parent is left as it is.
            if (button && button->parent()) button->parent()->SetActive(false);
        }
    }
}

void UIIngameController::OnRageButtonClick() {
    if (playerControl) playerControl->OnRageButtonClick();
}

void UIIngameController::OnFireBreathButtonClick() {
    if (playerControl) playerControl->OnFireBreathButtonClick();
}

void UIIngameController::OnLeftButtonDown() {
    if (playerControl) playerControl->OnLeftButtonDown();
    // The fade does not depend on the monster: it starts even when there is no control component
    // to receive the press.
    SendButtonsToFade();
}

void UIIngameController::OnLeftButtonUp() {
    if (playerControl) playerControl->OnLeftButtonUp();
}

void UIIngameController::OnRightButtonDown() {
    if (playerControl) playerControl->OnRightButtonDown();
    SendButtonsToFade();
}

void UIIngameController::OnRightButtonUp() {
    if (playerControl) playerControl->OnRightButtonUp();
}

// Once per level, at the first press of either steering button; they keep working faded.
void UIIngameController::SendButtonsToFade() {
    // Holding or repeating a press must not restart the hide animation.
    if (isButtonsPressed) return;
    for (const auto& button : {leftButton, rightButton}) {
        if (!button) continue;
        if (auto* animator = button->GetComponent<engine::Animator>()) animator->Play("ControlButton_Hide");
    }
    // Set even if a button or its Animator was missing, so the fade is not tried again at a later
    // press.
    isButtonsPressed = true;
}

}  // namespace Marnivo
