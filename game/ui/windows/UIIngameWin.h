#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/windows/UIIngameEnd.h"

namespace Marnivo {

class UILevelTaskText;

// The level-end summary: a row per task and one for the enemies, the all-tasks bonus, the radiation
// collected and the total. It credits the total, stores the stars earned, saves and reports the level
// end; then it offers to triple the total for a video and may ask the player to rate the game. Opened
// by the countdown once the level is over and by the monster's fall when no revive is taken.
class UIIngameWin : public UIIngameEnd {
public:
    engine::Prefab widgetTemplate;  // one summary row: a UITaskStatWidget at its root
    engine::Ref<engine::GameObject> tasksContainer;
    engine::Ref<engine::Text> bonusText;
    engine::Ref<engine::Text> radCollectedText;
    engine::Ref<engine::Text> totalText;
    engine::Ref<engine::GameObject> totalX2Text;  // shown once the total was tripled
    engine::Ref<engine::Button> x2Button;
    engine::Ref<engine::GameObject> x2Multiplier;   // a text child shows the multiplier
    engine::Ref<UILevelTaskText> _uILevelTaskText;  // its task images give the rows' images
    engine::Ref<engine::GameObject> windowRateUS;

    void OnEnable() override;
    void OnDisable() override;

    void OnInit() override;
    void FillTasks();

    void OnRewardedWatchClick();
    void OnRewardedVideoClosed(bool isFinished);
    void OnRewardedVideoFinished();

    void TryShowRateUs();
    void ShowRateUs();
    void OnClickRateUs();
    void OnClickNoThanks();

private:
    static constexpr int32_t RewardedVideoMultiplier = 3;

    // One row under the container; `star` is the stored star to show, none in free play.
    void AddRow(const std::string& line, int32_t imageIndex, bool met, int32_t income,
                std::optional<bool> star);
    void ResetX2ButtonText();
    engine::Coroutine WaitLoadingAds();
    engine::Coroutine ShowX2Text();

    engine::Ref<engine::Text> x2ButtonText;
    int32_t rewardTotal = 0;
    bool waitForRewardedVideoResultFlag = false;
    bool isRewardedVideoWatched = true;
    bool multiplierPending = false;  // this window asked for a video that has not paid yet
    engine::Subscription videoClosed;
    engine::Subscription videoFinished;
};

}  // namespace Marnivo
