#pragma once

#include "content/GameContent.h"

namespace engine {
class GameObject;
}

namespace Marnivo {

class UIIngameController;

// The level's monsters: a selector with one monster per roster entry, in roster order, each with
// its body, state, locomotion, input, autopilot (on when asked), state machine, glows, fire-breath
// volume and sensors. They start inactive; the selector wakes the selected one.
engine::GameObject* BuildMonsters(const GameContent& content, UIIngameController* hud, bool autopilot);

}  // namespace Marnivo
