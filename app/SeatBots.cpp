/*
 * Adds the bots to a monster as components, RewardBot always. The autopilot must be enabled before
 * SeatBots runs, since the check for a TargetSeeker is made only once, during the call.
 */
#include "app/SeatBots.h"

#include "app/PowerBot.h"
#include "app/TargetSeeker.h"
#include "engine/core/GameObject.h"
#include "game/monster/PlayerAIControl.h"

namespace vorgan {

RewardBot& SeatBots(engine::GameObject& player, bool powers, const RewardPolicy& rewards) {
    if (powers) player.AddComponent<PowerBot>();
    RewardBot* rewardBot = player.AddComponent<RewardBot>();
    rewardBot->policy = rewards;
    auto* autopilot = player.GetComponent<Marnivo::PlayerAIControl>();
    if (autopilot && autopilot->enabled()) player.AddComponent<TargetSeeker>();
    return *rewardBot;
}

}  // namespace vorgan
