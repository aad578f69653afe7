/*
 * Holds the fog and ambient values as statics with a callback that restores their defaults, and
 * converts linear colours to gamma space.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>

#include "engine/core/StaticReset.h"

namespace engine {

bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1};
Color RenderSettings::ambientLight{0.2f, 0.2f, 0.2f, 1};

namespace {
// These values repeat the initialisers above; change both together, or a reset gives other
// settings than program start.
StaticReset reset([] {
    RenderSettings::fog = false;
    RenderSettings::fogColor = {0.5f, 0.5f, 0.5f, 1};
    RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};
});

// The sRGB curve.
float ToGamma(float value) {
    if (value <= 0.0031308f) return value * 12.92f;
    return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}
}  // namespace

Color LinearToGamma(const Color& linear) {
    return {ToGamma(linear.r), ToGamma(linear.g), ToGamma(linear.b), linear.a};
}

}  // namespace engine
