#pragma once

#include "engine/core/Math.h"

namespace engine {

// Scene-wide lighting values; every runtime starts from the defaults.
class RenderSettings {
public:
    static bool fog;
    static Color fogColor;
    static Color ambientLight;
};

// The gamma-space colour of a linear one, channel by channel (alpha unchanged).
Color LinearToGamma(const Color& linear);

}  // namespace engine
