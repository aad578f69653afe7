#pragma once

#include "engine/core/Math.h"
#include "engine/input/TouchPhase.h"

namespace engine {

// One finger on the screen, as seen in this frame.
struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};       // pixels
    Vector2 deltaPosition{0, 0};  // pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
