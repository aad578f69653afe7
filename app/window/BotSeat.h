#pragma once

#include "app/LevelEndBot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/LevelModeEnum.h"

namespace engine {
class Runtime;
}

namespace Marnivo {
class UIIngameEnd;
}

namespace vorgan {

// How long a level's end window stays on screen under the bot, to be read.
constexpr double kEndWindowReadingSeconds = 3;

// The bot in the player's seat while someone watches: the same bot pieces a headless run wires,
// given to each monster that comes in, and the level's end window left once it has been on screen
// long enough to be read.
class BotSeat {
public:
    explicit BotSeat(Marnivo::LevelModeEnum mode) : mode_(mode) {}

    // Once a frame, at its end. It ticks no frames of its own: it watches no video at the end window.
    void Follow(engine::Runtime& runtime);

private:
    Marnivo::LevelModeEnum mode_;
    engine::Ref<engine::GameObject> seated_;
    double endWindowSince_ = -1;  // real time the open end window was first seen; -1: none open
};

}  // namespace vorgan
