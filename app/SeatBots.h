#pragma once

#include "app/RewardBot.h"

namespace engine {
class GameObject;
}

namespace vorgan {

// Gives the player's monster the bot's pieces: the power presser (when `powers`), the video taker
// under `rewards`, and a target seeker when the monster's autopilot drives it.
RewardBot& SeatBots(engine::GameObject& player, bool powers, const RewardPolicy& rewards);

}  // namespace vorgan
