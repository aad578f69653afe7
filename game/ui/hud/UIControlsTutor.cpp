/*
 * Hides its own object at Start unless this is the first play, and otherwise checks for steering
 * on each Update until it finds some. Without a player object, touch and axis input still dismiss
 * the hint.
 */
#include "game/ui/hud/UIControlsTutor.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/core/MonsterSelector.h"
#include "game/core/PersistentDataManager.h"
#include "game/monster/PlayerUserControl.h"

namespace Marnivo {

void UIControlsTutor::Start() {
    if (engine::GameObject* player = MonsterSelector::Player())
        playerControl = player->GetComponent<PlayerUserControl>();
    const PersistentDataManager* record = PersistentDataManager::Instance();
    if (!record || !record->FirstPlayMode()) gameObject()->SetActive(false);
}

void UIControlsTutor::Update() {
    if (PlayerSteers()) gameObject()->SetActive(false);
}

bool UIControlsTutor::PlayerSteers() const {
    if (playerControl && (playerControl->leftButtonPressed || playerControl->rightButtonPressed)) return true;
    // The count is checked before touch 0 is read. A resting finger does not count, only a moving
    // one.
    if (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Moved)
        return true;
    // The absolute value covers both directions: -0.5 dismisses the hint, while 0.05 is ignored as
    // too small.
    return std::abs(engine::Input::GetAxis("Horizontal")) > 0.1f;
}

}  // namespace Marnivo
