#pragma once

#include "engine/input/InputState.h"

namespace engine {

// Feeds the player's actions into the runtime's input state, once per frame before physics.
class InputSource {
public:
    virtual ~InputSource() = default;
    // realTime: seconds of real time since the run started, this frame included.
    virtual void Sample(double realTime, InputState& state) = 0;
};

}  // namespace engine
