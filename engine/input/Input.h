#pragma once

#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// The current runtime's input of this frame, as game code reads it. It is sampled once at the start
// of the frame, so every FixedUpdate and Update of a frame sees the same values.
class Input {
public:
    static int touchCount();
    // The finger at that index (0 .. touchCount() - 1); out of range logs an error and gives a
    // default touch.
    static Touch GetTouch(int index);
    static bool GetKey(KeyCode key);      // held
    static bool GetKeyDown(KeyCode key);  // went down this frame
    // -1..1. The only axis is "Horizontal"; another name logs a warning once per run and reads 0.
    static float GetAxis(std::string_view axisName);
};

}  // namespace engine
