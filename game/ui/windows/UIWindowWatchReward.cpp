/*
 * Offers a rewarded video and pays a fire-breath charge for it. OnWatchClick asks for the video
 * and marks it Playing; the ad callbacks then pay it through PayOnce and, at the close, put the
 * state back to None. Hiding and showing the continue button wait for Update, which reads
 * shouldHide and continueDelay. InitUI clears both fields, so it runs at each showing and after
 * each hide.
 */
#include "game/ui/windows/UIWindowWatchReward.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/platform/CustomEvent.h"
#include "game/core/GameManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/monster/PlayerColliderScript.h"
#include "game/services/AdManager.h"
#include "game/ui/hud/UIIngameController.h"
#include "game/ui/windows/UINoVideo.h"

namespace Marnivo {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

PlayerColliderScript* UIWindowWatchReward::Monster() {
    return ActiveMonster(m_PlayerColliderScript);
}

void UIWindowWatchReward::OnEnable() {
    // Every showing starts at the offer and owes nothing for earlier videos.
    InitUI();
    video = Video::None;
    videoClosed = AdManager::onRewardedVideoClosedCallback.Add(
        [this](bool finished) { OnRewardedVideoClosed(finished); });
    videoFinished = AdManager::onRewardedVideoFinishedCallback.Add([this] { OnRewardedVideoFinished(); });
}

// The callbacks hold this window's pointer, so they are taken off while it is disabled; a notice
// arriving then does not reach it.
void UIWindowWatchReward::OnDisable() {
    AdManager::onRewardedVideoClosedCallback.Remove(videoClosed);
    AdManager::onRewardedVideoFinishedCallback.Remove(videoFinished);
}

void UIWindowWatchReward::InitUI() {
    SetShown(askUI, true);
    SetShown(continueUI, false);
    continueDelay = 0;
    shouldHide = false;
}

void UIWindowWatchReward::ShowVideo() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowRewardedVideo();
    SetShown(askUI, false);
    SetShown(continueUI, false);
    video = Video::Playing;
}

// A missing ad manager counts as no video loaded. The window then hides itself before the HUD's
// windowNoVideo opens, and the state stays None, so nothing is owed.
void UIWindowWatchReward::OnWatchClick() {
    engine::CustomEvent("rewarded_firebreath_button_clicked");
    AdManager* ads = AdManager::Instance();
    if (ads && ads->IsRewardedVideoLoaded()) {
        engine::CustomEvent("rewarded_firebreath_displayed");
        ShowVideo();
        return;
    }
    Hide();
    engine::CustomEvent("rewarded_firebreath_not_loaded");
    PlayerColliderScript* monster = Monster();
    UIIngameController* hud = monster ? monster->uiController.get() : nullptr;
    if (hud && hud->windowNoVideo) hud->windowNoVideo->Show();
}

void UIWindowWatchReward::OnContinue() {
    if (GameManager::gm) GameManager::gm->pauseMode = false;
    Hide();
    InitUI();
}

// Paid is set before the reward, so a second notice falls out at the first line. A finished notice
// followed by a close reporting true gives one charge: Playing, Paid, then None.
void UIWindowWatchReward::PayOnce() {
    if (video != Video::Playing) return;
    video = Video::Paid;
    Reward();
    continueDelay = continueDelaySec;
}

void UIWindowWatchReward::OnRewardedVideoFinished() {
    PayOnce();
}

// A close that reports the video finished pays too, should its finished notice come late or never.
void UIWindowWatchReward::OnRewardedVideoClosed(bool isFinished) {
    if (video == Video::None) return;  // not this window's video
    if (isFinished) PayOnce();
    video = Video::None;
    shouldHide = true;
}

void UIWindowWatchReward::Reward() {
    engine::Debug::Log("Firebreath +1");
    if (PersistentDataManager* record = PersistentDataManager::Instance()) {
        AddToCount(record->firebreathCount, 1);
        record->Save();
    }
}

void UIWindowWatchReward::Update() {
    // Counts down from 0.5 s after a reward. If the video closes in the meantime, the shouldHide
    // branch below runs InitUI, which zeroes the delay and cancels the button.
    if (continueDelay > 0) {
        // The frame time is 0 behind a window: count down by the physics step instead.
        continueDelay -= engine::Time::fixedDeltaTime();
        if (continueDelay < 0) {
            continueDelay = 0;
            SetShown(continueUI, true);
            engine::Debug::Log("Activating continue UI");
        }
    }
    if (shouldHide) {
        engine::Debug::Log("Hiding continue UI for rewarded video");
        Hide();
        InitUI();
        // Refreshes the health display, or carries a fallen monster on to the level's end.
        if (PlayerColliderScript* monster = Monster()) monster->DoDamage(0);
    }
}

}  // namespace Marnivo
