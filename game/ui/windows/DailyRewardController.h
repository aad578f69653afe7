#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Marnivo {

class UIMapScreen;

// Keeps the daily gift's time on the map: a lock with a countdown while the next gift is not due, the
// map's exclamation mark when it is. A gift is due 24 hours after the last claim, or at once when the
// clock was set back by a day or more.
class DailyRewardController : public engine::Behaviour {
public:
    static engine::Ref<DailyRewardController> instance;
    static constexpr const char* FMT = "O";  // the round-trip date-time text of the stored claim

    engine::Ref<UIMapScreen> _uiMapScreen;
    engine::Ref<engine::GameObject> lockImage;
    engine::Ref<engine::Text> cooldownText;

    void Awake() override;
    void Start() override;

    void CheckRewards();
    void DailyRewardCollect();
    // Reads the record and the clock afresh: the window asks while game time stands still.
    bool RewardDue();

    // h:mm on the first line, seconds on the second, each at least two digits.
    static std::string CountdownText(int64_t seconds);

private:
    engine::Coroutine KeepTime();
    void UpdateTime();
    void DailyRewardConfirmed();

    std::optional<std::chrono::system_clock::time_point> lastRewardClaimedTime;  // empty: never claimed
    int64_t secondsLeft = 0;
    engine::WaitForSeconds timerDelay{1};
};

}  // namespace Marnivo
