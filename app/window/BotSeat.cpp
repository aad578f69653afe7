/*
 * Seats the bots on a newly seen player object and leaves the end window after a delay, one step
 * per frame. The object last seated and the time the window was first seen carry over between
 * calls.
 */
#include "app/window/BotSeat.h"

#include <iostream>

#include "app/SeatBots.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "game/core/MonsterSelector.h"
#include "game/ui/windows/UIIngameEnd.h"

namespace vorgan {

void BotSeat::Follow(engine::Runtime& runtime) {
    // Between levels there is no monster to seat; asking would only warn.
    engine::GameObject* player =
        engine::FindObjectOfType<Marnivo::MonsterSelector>() ? Marnivo::MonsterSelector::Player() : nullptr;
    if (player && player != seated_.get()) {
        seated_ = engine::Ref<engine::GameObject>(player);
        SeatBots(*player, true, RewardPolicy{});
    }
    const engine::Ref<Marnivo::UIIngameEnd> window = OpenEndWindow();
    if (!window) {
        endWindowSince_ = -1;
        return;
    }
    const double now = runtime.clock().unscaledTime;
    if (endWindowSince_ < 0) {
        endWindowSince_ = now;
        std::cout << "bot: the level's end window is open at " << now << " s; leaving it in "
                  << kEndWindowReadingSeconds << " s" << std::endl;
    }
    // A window first seen at 40 s is left on the first frame at or past 43 s.
    if (now - endWindowSince_ < kEndWindowReadingSeconds) return;
    // Reset first, so a window still open next frame starts a new wait.
    endWindowSince_ = -1;
    LeaveLevel(runtime, window, LevelEndPolicy{}, mode_, std::cout);
}

}  // namespace vorgan
