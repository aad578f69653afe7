/*
 * Reads the input in each physics step and turns it into a movement vector for
 * PlayerCharacterControl and power requests for PlayerColliderScript. Axis, swipe and steering
 * buttons are merged into one sideways amount, which is added to the monster's flattened forward
 * direction. Rage and fire breath can be started by key or by on-screen button, and both routes
 * end in the same handlers on the monster.
 */
#include "game/monster/PlayerUserControl.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/Screen.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/monster/PlayerCharacterControl.h"
#include "game/monster/PlayerColliderScript.h"
#include "game/ui/hud/UIIngameController.h"
#include "game/ui/windows/UIWindowWatchReward.h"

namespace Marnivo {

namespace {
// The development key F: fills three statistics near their targets and reports one crash of each.
void FillStatistics() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    const std::pair<LevelTaskType, int> fills[] = {
        {LevelTaskType::Radiation, 80}, {LevelTaskType::Cars, 25}, {LevelTaskType::Buildings, 50}};
    for (auto [type, value] : fills) {
        levels->stats[static_cast<size_t>(type)] = value;
        levels->OnCrashed(type);
    }
}
}  // namespace

void PlayerUserControl::Start() {
    m_Character = GetComponent<PlayerCharacterControl>();
    m_ColliderScript = GetComponent<PlayerColliderScript>();
    m_Animator = GetComponent<engine::Animator>();
    groundDirection = {1, 0, 1};
    // A quarter of a percent of the screen width, so the threshold scales with the display: 2.7 on
    // a screen 1080 wide. Smaller finger movements are ignored.
    touchDelta = static_cast<float>(engine::Screen::width()) * 0.0025f;
    PersistentDataManager* record = PersistentDataManager::Instance();
    // Without a saved record swiping stays on.
    swipeEnabled = !record || record->controls == Controls::Both || record->controls == Controls::Swipe;
}

void PlayerUserControl::FixedUpdate() {
    // While paused no input is read and no move is sent; rageKeyDown also keeps its value until
    // play resumes.
    if (GameManager::gm && GameManager::gm->pauseMode) return;
    PlayerColliderScript* monster = m_ColliderScript.get();
    float h = engine::Input::GetAxis("Horizontal");
    const bool rageKey = engine::Input::GetKey(engine::KeyCode::R);
    if (engine::Input::GetKey(engine::KeyCode::E)) OnFireBreathButtonClick();
    if (engine::Input::GetKey(engine::KeyCode::Q) && monster) monster->DoDamage(1000);
    if (engine::Input::GetKey(engine::KeyCode::F)) FillStatistics();

    if (engine::Input::touchCount() > 0 && swipeEnabled) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Moved && std::abs(touch.deltaPosition.x) >= touchDelta) {
            // A swipe takes over from the buttons: clearing both flags keeps a held button from
            // adding to it below. The swipe also replaces the axis value, so a movement of 30
            // gives h = 3.
            leftButtonPressed = false;
            rightButtonPressed = false;
            h = touch.deltaPosition.x * 0.1f;
        }
    }
    if (leftButtonPressed) h -= 1;
    if (rightButtonPressed) h += 1;
    if (monster && monster->FirebreathTime() > 0) h = 0;  // no turning while breathing fire

    // GetKey stays true while the key is held, so rageKeyDown lets one press call GoRage once;
    // otherwise holding the key would ask again at each step.
    if (rageKey && !rageKeyDown) {
        rageKeyDown = true;
        if (monster) monster->GoRage();
    } else if (!rageKey) {
        rageKeyDown = false;
    }

    engine::Transform* body = transform();
    // Multiplying by (1, 0, 1) drops the vertical part, and normalizing keeps the forward pace the
    // same when the body tilts.
    m_CamForward = glm::normalize(body->forward() * groundDirection);
    // The sum is not normalized again: h = 1 gives a vector about 1.41 long, at 45 degrees to the
    // right when the body is level.
    m_Move = m_CamForward + h * body->right();
    if (engine::Input::GetKey(engine::KeyCode::LeftShift)) m_Move *= 0.5f;
    if (m_Character) m_Character->Move(m_Move, monster && monster->RageTime() > 0);
}

void PlayerUserControl::OnRageButtonClick() {
    if (m_ColliderScript) m_ColliderScript->GoRage();
}

void PlayerUserControl::OnFireBreathButtonClick() {
    PlayerColliderScript* monster = m_ColliderScript.get();
    PersistentDataManager* record = PersistentDataManager::Instance();
    if (!monster || !record) return;
    if (record->firebreathCount <= 0) {
        // Checked first: with no charge the video offer opens even while a power burns.
        UIIngameController* hud = monster->uiController.get();
        if (hud && hud->windowWatchAD) hud->windowWatchAD->Show();
        return;
    }
    // One power at a time: a request during fire or rage is dropped before the walk or the
    // animation is touched.
    if (monster->FirebreathTime() > 0 || monster->RageTime() > 0) return;
    // The monster stands still for the breath; PlayerCombat resumes the walk when the animator
    // leaves the FireBreath state.
    if (m_Character) m_Character->StopForwardMovement();
    if (engine::Animator* animator = m_Animator.get()) {
        animator->SetFloat("FireBreathTime", 3.0f);
        animator->Play("FireBreath");
    }
    monster->FireBreath();
}

}  // namespace Marnivo
