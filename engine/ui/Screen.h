#pragma once

#include <cstdint>

#include "engine/ui/Rect.h"

namespace engine {

// Facts of the device's screen in pixels. Headless they are whatever was set; every new Runtime
// starts at 1920 x 1080 with the whole screen safe.
class Screen {
public:
    static int32_t width();
    static int32_t height();
    // The part of the screen free of notches and cut-outs.
    static Rect safeArea();

    // Also makes the whole new screen safe; set an inset safe area afterwards.
    static void SetResolution(int32_t width, int32_t height);
    static void SetSafeArea(const Rect& area);
};

}  // namespace engine
