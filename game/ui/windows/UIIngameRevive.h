#pragma once

#include <cstdint>

#include "engine/core/Coroutine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/windows/UIWindowWatchReward.h"

namespace Marnivo {

// The revive offer at the monster's first fall: a free revive or a video, within a countdown that
// runs on real time (the game stands still behind the window).
class UIIngameRevive : public UIWindowWatchReward {
public:
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Button> continueButton;  // the free revive
    engine::Ref<engine::Button> rewardedButton;  // the revive by video
    engine::Ref<engine::Text> loadingAdsText;    // shown while the video button waits for a video
    engine::Ref<engine::Text> revivesRemainingText;

    void Start() override;

    void OnReviveClick();
    void OnRewardedClick();
    void OnClose();
    void DoNotRevive();

    int32_t secondsLeft() const { return timeToClose; }

protected:
    void Reward() override;

private:
    static constexpr const char* freeRevivesFormat = "{0}";
    static constexpr int32_t kVideoSeconds = 60;  // room on the countdown for the video

    engine::Coroutine OnTimerTick();
    void Revive();
    void SetRewardedInteractable(bool interactable);

    int32_t timeToClose = 5;
    const engine::WaitForSecondsRealtime timerDelay{1};
};

}  // namespace Marnivo
