/*
 * Handles the contacts of a dropped chest: touching the monster collects it, and touching anything
 * else while the parachute is active lands it. Start fetches the monster and, through it, the
 * HUD's button and window, which Collect later switches on and hands the lootbox to.
 */
#include "game/city/LootboxController.h"

#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "game/core/MonsterSelector.h"
#include "game/enemies/ApcLandingPlatform.h"
#include "game/monster/PlayerColliderScript.h"
#include "game/services/SoundManager.h"
#include "game/ui/hud/UIIngameController.h"
#include "game/ui/windows/UIIngameOpenLootbox.h"

namespace Marnivo {

void LootboxController::Start() {
    Player = MonsterSelector::Player();
    m_PlayerColliderScript = Player ? Player->GetComponent<PlayerColliderScript>() : nullptr;
    if (PlayerColliderScript* monster = m_PlayerColliderScript.get()) {
        if (UIIngameController* hud = monster->uiController.get()) {
            if (hud->lootboxButton) lootboxButton = hud->lootboxButton->gameObject();
            lootboxUI = hud->lootboxUI;
        }
    }
    if (showThenLanded) showThenLanded->SetActive(false);
}

void LootboxController::OnCollisionEnter(const engine::Collision& collision) {
    // Checked before landing, so a chest caught in the air is collected without showing its
    // landing marks.
    if (Player && collision.gameObject == Player.get()) {
        Collect();
        return;
    }
    // Once the parachute is inactive, further contacts with the ground do nothing.
    if (parachute && parachute->activeSelf()) Land();
}

// Needs parachute to be set, which OnCollisionEnter checks before calling.
void LootboxController::Land() {
    if (auto* platform = parachute->GetComponent<ApcLandingPlatform>()) {
        platform->OnLanded();
    } else {
        parachute->SetActive(false);
    }
    if (showThenLanded) showThenLanded->SetActive(true);
}

void LootboxController::Collect() {
    // Two contacts in one step must not pick it up twice.
    if (collected) return;
    collected = true;
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play("CoinCollected");
    if (lootboxButton) lootboxButton->SetActive(true);
    if (lootboxUI) lootboxUI->lootbox = lootbox;
    engine::Destroy(gameObject());
}

}  // namespace Marnivo
