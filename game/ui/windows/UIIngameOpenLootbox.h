#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/city/Lootbox.h"
#include "game/ui/windows/LootboxUIEntity.h"
#include "game/ui/windows/UIBaseWindow.h"

namespace Marnivo {

class PlayerColliderScript;

// Opens a picked-up lootbox for a rewarded video. The video's notice only sets a flag; the rewards
// are drawn, granted and saved in the window's own frame step, once per video.
class UIIngameOpenLootbox : public UIBaseWindow {
public:
    struct Grant {
        BonusType bonusType;
        int32_t count;
    };

    engine::Ref<engine::GameObject> askUI;
    engine::Ref<engine::GameObject> continueUI;  // kept hidden
    engine::Ref<engine::GameObject> askWatchUI;
    engine::Ref<engine::GameObject> askCollectUI;
    std::vector<LootboxUIEntity> rewardUI;  // one row per reward kind the window can show
    std::shared_ptr<Lootbox> lootbox;       // set when a chest is picked up

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnRewardedClick();
    void OnCollect();
    void OnClose();
    void OnRewardedVideoClosed(bool isFinished);
    void ResetUI();
    void ApplyRewards();
    void UpdateUI();

    // What the last opened box gave, in row order.
    const std::vector<Grant>& granted() const { return grants; }

protected:
    bool shouldHide = false;

private:
    PlayerColliderScript* Monster();

    engine::Ref<PlayerColliderScript> m_PlayerColliderScript;
    bool displayCollectUI = false;
    bool videoRequested = false;  // this window's video is on; its close is reported once
    bool rewardsApplied = false;
    std::vector<Grant> grants;
    engine::Subscription videoClosed;
};

}  // namespace Marnivo
