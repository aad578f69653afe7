/*
 * Answers game code's questions about input from the current runtime's InputState. Each read
 * fetches that state anew through Current, and without a runtime it yields zero, false or a
 * default touch. The one thing kept here between calls is the set of axis names already warned
 * about.
 */
#include "engine/input/Input.h"

#include <set>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"

namespace engine {

namespace {
std::set<std::string, std::less<>> warnedAxes;
StaticReset reset([] { warnedAxes.clear(); });

// Without a runtime nobody plays.
const InputState* Current() {
    return Runtime::Exists() ? &Runtime::Current().input() : nullptr;
}
}  // namespace

int Input::touchCount() {
    const InputState* state = Current();
    return state ? static_cast<int>(state->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    const int count = touchCount();
    if (index < 0 || index >= count) {
        Debug::LogError("Input: touch index " + std::to_string(index) + " out of range (" +
                        std::to_string(count) + " touches)");
        return {};
    }
    // Current() cannot be null here: without a runtime the count is 0, so the check above has
    // refused the index.
    return Current()->touches()[static_cast<size_t>(index)];
}

bool Input::GetKey(KeyCode key) {
    const InputState* state = Current();
    return state && state->key(key);
}

bool Input::GetKeyDown(KeyCode key) {
    const InputState* state = Current();
    return state && state->keyDown(key);
}

float Input::GetAxis(std::string_view axisName) {
    if (axisName != "Horizontal") {
        // emplace reports true only for a name not yet in the set: the first read of "Vertical"
        // warns, the second just returns 0.
        if (warnedAxes.emplace(axisName).second)
            Debug::LogWarning("Input: unknown axis '" + std::string(axisName) + "' reads 0");
        return 0;
    }
    const InputState* state = Current();
    return state ? state->horizontal() : 0;
}

}  // namespace engine
