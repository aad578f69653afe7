#include "app/window/BotSeat.h"

#include <iostream>

#include "app/PowerBot.h"
#include "app/RewardBot.h"
#include "app/TargetSeeker.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "game/core/MonsterSelector.h"
#include "game/monster/PlayerAIControl.h"
#include "game/ui/windows/UIIngameLose.h"
#include "game/ui/windows/UIIngameWin.h"

namespace vorgan {

Marnivo::UIIngameEnd* OpenEndWindow() {
    for (auto* window : engine::FindObjectsOfType<Marnivo::UIIngameWin>(true))
        if (window->IsActive()) return window;
    for (auto* window : engine::FindObjectsOfType<Marnivo::UIIngameLose>(true))
        if (window->IsActive()) return window;
    return nullptr;
}

void BotSeat::Follow(engine::Runtime& runtime) {
    // Between levels there is no monster to seat; asking would only warn.
    engine::GameObject* player =
        engine::FindObjectOfType<Marnivo::MonsterSelector>() ? Marnivo::MonsterSelector::Player() : nullptr;
    if (player && player != seated_.get()) {
        seated_ = engine::Ref<engine::GameObject>(player);
        player->AddComponent<PowerBot>();
        player->AddComponent<RewardBot>();
        auto* autopilot = player->GetComponent<Marnivo::PlayerAIControl>();
        if (autopilot && autopilot->enabled()) player->AddComponent<TargetSeeker>();
    }
    Marnivo::UIIngameEnd* window = OpenEndWindow();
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
    if (now - endWindowSince_ < kEndWindowReadingSeconds) return;
    endWindowSince_ = -1;
    LeaveLevel(runtime, engine::Ref<Marnivo::UIIngameEnd>(window), LevelEndPolicy{}, mode_, std::cout);
}

}  // namespace vorgan
