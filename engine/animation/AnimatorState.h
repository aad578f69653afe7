#pragma once

#include <string>

namespace engine {

// One state of an animation state machine: what plays while the machine is in it.
struct AnimatorState {
    std::string name;
    float length = 1;  // seconds of game time for one pass, normalized time 0 to 1
};

}  // namespace engine
