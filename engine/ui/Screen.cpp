/*
 * Keeps the screen's size and safe area in one file-local state, which the getters read and the
 * setters change after checking their input. Refused input leaves the state as it was.
 */
#include "engine/ui/Screen.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/StaticReset.h"

namespace engine {

namespace {

struct ScreenState {
    int32_t width = 1920;
    int32_t height = 1080;
    // Repeats the default width and height; change them together, or the screen no longer starts
    // out wholly safe.
    Rect safeArea{0, 0, 1920, 1080};
};

ScreenState state;
// Assigning a fresh ScreenState reuses the initialisers above, so the defaults need no second copy
// here.
StaticReset reset([] { state = ScreenState{}; });

}  // namespace

int32_t Screen::width() {
    return state.width;
}
int32_t Screen::height() {
    return state.height;
}
Rect Screen::safeArea() {
    return state.safeArea;
}

void Screen::SetResolution(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) {
        Debug::LogWarning("Screen: resolution " + std::to_string(width) + "x" + std::to_string(height) +
                          " ignored");
        return;
    }
    state.width = width;
    state.height = height;
    // An inset measured for the old size could reach outside the new one, so it is not carried
    // over.
    state.safeArea = Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void Screen::SetSafeArea(const Rect& area) {
    // Written this way round so that NaN sizes are refused too.
    if (!(area.width >= 0 && area.height >= 0)) {
        Debug::LogWarning("Screen: safe area with a negative or undefined size ignored");
        return;
    }
    state.safeArea = area;
}

}  // namespace engine
