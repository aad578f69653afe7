#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Marnivo {

// One day tile of the daily gift's ladder.
class UIDailyRewardWidget : public engine::Behaviour {
public:
    int32_t day = 0;                           // rung 0 to 6
    engine::Ref<engine::GameObject> frame_ac;  // on the current rung's tile
    engine::Ref<engine::GameObject> frame_in;  // on every other tile
    engine::Color colorTaken{0.5f, 0.5f, 0.5f, 1};
    engine::Color colorCurrent{1, 1, 1, 1};
    engine::Color colorNext{0.8f, 0.8f, 0.8f, 1};
    engine::Ref<engine::Text> dayText;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::GameObject> checkMark;  // on claimed tiles

    // Shows the tile as claimed, current or still to come, given the current rung, with its gift.
    void Show(int32_t currentDay, int32_t rewardValue);
};

}  // namespace Marnivo
