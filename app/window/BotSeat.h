#pragma once

#include "app/LevelEndBot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/LevelModeEnum.h"

namespace engine {
class Runtime;
}

namespace vorgan {

// The bot in the player's seat while someone watches: the same bot pieces a headless run wires,
// given to each monster that comes in, and the level's end window left once it has been on screen
// long enough to be read.
class BotSeat {
public:
    explicit BotSeat(Marnivo::LevelModeEnum mode) : mode_(mode) {}

    // Once a frame, after the runtime's tick.
    void Follow(engine::Runtime& runtime);

private:
    Marnivo::LevelModeEnum mode_;
    engine::Ref<engine::GameObject> seated_;
    double endWindowSince_ = -1;  // real time the open end window was first seen; -1: none open
};

}  // namespace vorgan
