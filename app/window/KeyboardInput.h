#pragma once

#include "engine/input/InputSource.h"

namespace vorgan {

// The desktop's keys as the game asks for them: A/D or the arrows make the "Horizontal" axis,
// R rage, E fire breath, shift walks. Only those keys reach the game.
class KeyboardInput final : public engine::InputSource {
public:
    void Sample(double realTime, engine::InputState& state) override;
};

}  // namespace vorgan
