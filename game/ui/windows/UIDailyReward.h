#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/windows/DailyRewardType.h"
#include "game/ui/windows/UIBaseWindow.h"

namespace Marnivo {

class UIMapScreen;

// The daily gift's window: the seven-day ladder as day tiles, and the collect button that pays the
// current rung while a gift is due.
class UIDailyReward : public UIBaseWindow {
public:
    struct DailyRewardStruct {
        DailyRewardType rewardType = DailyRewardType::none;
        int32_t rewardValue = 0;
    };
    static constexpr int32_t kFirstDayReward = 100;

    engine::Ref<UIMapScreen> _uiMapScreen;
    engine::Ref<engine::GameObject> rewardsContainer;
    engine::Ref<engine::Button> collectButton;  // usable only while a gift is due

    void Awake() override;
    void OnEnable() override;

    void OnCollectPressed();

private:
    void Refresh();

    std::array<DailyRewardStruct, 7> dailyRewards{};
    DailyRewardStruct currentReward;
};

}  // namespace Marnivo
