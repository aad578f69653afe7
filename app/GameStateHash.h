#pragma once

#include "engine/core/StateHash.h"

namespace engine {
class Runtime;
}

namespace vorgan {

// The run's state as a replay compares it: the game's figures (scene, game time, the monster's health,
// score and powers, the level's statistics and countdown, the enemies and the save record), then the
// world's transforms.
engine::StateHash HashGameState(engine::Runtime& runtime);

}  // namespace vorgan
