#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/windows/UIBaseWindow.h"

namespace Marnivo {

class PlayerColliderScript;

// Offers a fire-breath charge for a rewarded video. The video's notices only set fields; the window
// hides itself and shows its continue button in its own frame step.
class UIWindowWatchReward : public UIBaseWindow {
public:
    engine::Ref<engine::GameObject> askUI;       // the offer: text and the watch button
    engine::Ref<engine::GameObject> continueUI;  // shown a moment after a reward

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnWatchClick();
    void OnContinue();
    void OnRewardedVideoClosed(bool isFinished);
    void OnRewardedVideoFinished();

protected:
    static constexpr float continueDelaySec = 0.5f;

    virtual void Reward();
    void InitUI();
    // Asks for the video this window pays for.
    void ShowVideo();
    // The monster's state, found at first need.
    PlayerColliderScript* Monster();

    bool shouldHide = false;
    float continueDelay = 0;

private:
    // A video pays once: the network may report its end twice, or late, after another window asked.
    enum class Video { None, Playing, Paid };
    void PayOnce();

    Video video = Video::None;
    engine::Ref<PlayerColliderScript> m_PlayerColliderScript;
    engine::Subscription videoClosed;
    engine::Subscription videoFinished;
};

}  // namespace Marnivo
