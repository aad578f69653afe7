/*
 * Runs the revive offer: a countdown ticks once a second while the player may spend a saved revive
 * or click the video button. Both clicks can end in Revive, which gives the monster half its
 * health. Every outcome, including a close or a countdown that runs out, sets shouldHide, and both
 * click handlers do nothing once it is set.
 */
#include "game/ui/windows/UIIngameRevive.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/CustomEvent.h"
#include "game/core/PersistentDataManager.h"
#include "game/core/UpgradesManager.h"
#include "game/monster/PlayerColliderScript.h"
#include "game/services/AdManager.h"
#include "game/services/SoundManager.h"

namespace Marnivo {

namespace {
bool VideoLoaded() {
    AdManager* ads = AdManager::Instance();
    return ads && ads->IsRewardedVideoLoaded();
}

int32_t FreeRevives() {
    PersistentDataManager* record = PersistentDataManager::Instance();
    // Without a record there are no free revives, and Start hides that button.
    return record ? record->reviveCount : 0;
}
}  // namespace

void UIIngameRevive::Start() {
    const int32_t revives = FreeRevives();
    engine::Debug::Log("Start:Revive count " + std::to_string(revives));
    if (revivesRemainingText)
        revivesRemainingText->text = fmt::format(fmt::runtime(freeRevivesFormat), revives);
    if (revives <= 0 && continueButton) continueButton->gameObject()->SetActive(false);
    const bool loaded = VideoLoaded();
    SetRewardedInteractable(loaded);
    // Without a video at the start the button stays away for good; the text tells when one comes.
    if (!loaded && rewardedButton) rewardedButton->gameObject()->SetActive(false);
    StartCoroutine(OnTimerTick());
}

void UIIngameRevive::SetRewardedInteractable(bool interactable) {
    if (rewardedButton) rewardedButton->interactable = interactable;
    if (loadingAdsText) loadingAdsText->gameObject()->SetActive(!interactable);
}

engine::Coroutine UIIngameRevive::OnTimerTick() {
    for (bool first = true;; first = false) {
        // From 5 the text shows 5, 4, 3, 2, 1, one second each; the sixth pass finds 0 and ends
        // the offer. The first pass makes no tick sound.
        if (timeToClose <= 0) {
            shouldHide = true;
            co_return;
        }
        if (!first) {
            if (SoundManager* sounds = SoundManager::Instance()) sounds->Play("ClockTick");
        }
        if (timerText) timerText->text = std::to_string(timeToClose);
        timeToClose -= 1;
        // Looks for a video on each tick until one is loaded, then enables the button and hides
        // the loading text.
        if (rewardedButton && !rewardedButton->interactable && VideoLoaded()) SetRewardedInteractable(true);
        co_await timerDelay;
    }
}

void UIIngameRevive::OnReviveClick() {
    PersistentDataManager* record = PersistentDataManager::Instance();
    // Once decided, a second tap spends nothing.
    if (shouldHide || !record || record->reviveCount <= 0) return;
    record->reviveCount -= 1;
    // The spent revive is saved before the monster is revived, so leaving the game right after
    // cannot bring it back.
    record->Save();
    engine::Debug::Log("Revive count " + std::to_string(record->reviveCount));
    Revive();
}

void UIIngameRevive::OnRewardedClick() {
    if (shouldHide) return;
    // Keeps the countdown from ending the offer during the video: 3 seconds left become 63.
    timeToClose += kVideoSeconds;
    if (rewardedButton) rewardedButton->interactable = false;
    engine::CustomEvent("rewarded_revive_clicked");
    if (VideoLoaded()) {
        engine::CustomEvent("rewarded_revive_displayed");
        ShowVideo();
        return;
    }
    Revive();
    engine::CustomEvent("rewarded_revive_not_loaded");
    engine::Debug::LogWarning("Video not loaded");
}

void UIIngameRevive::OnClose() {
    shouldHide = true;
}

void UIIngameRevive::DoNotRevive() {
    shouldHide = true;
}

void UIIngameRevive::Reward() {
    engine::Debug::Log("Rewarded revive");
    Revive();
}

void UIIngameRevive::Revive() {
    if (PlayerColliderScript* monster = Monster()) {
        const float full =
            UpgradesManager::instance ? UpgradesManager::instance->HpAmount() : monster->maxHp();
        // A full health of 120 gives 60. The full value comes from the upgrades if their manager
        // exists, otherwise from the monster's own maximum.
        monster->SetHealth(full / 2, false);  // kept within 0 and the maximum
    }
    // Set even when no monster was found, so the offer ends either way.
    shouldHide = true;
}

}  // namespace Marnivo
