/*
 * Translates between key codes and names through one table indexed by the enumeration's value.
 * ToString reads the table directly and ParseKeyCode searches it. The static_assert compares only
 * the lengths, so a new key must go to the same place in both lists.
 */
#include "engine/input/KeyCode.h"

#include <iterator>

namespace engine {

namespace {
// In the order of the enumeration.
// clang-format off
constexpr const char* kNames[] = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Tab", "Backspace",
    "LeftShift", "RightShift", "LeftControl", "RightControl",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
};
// clang-format on
static_assert(std::size(kNames) == kKeyCodeCount);
}  // namespace

const char* ToString(KeyCode key) {
    const auto index = static_cast<size_t>(key);
    return index < kKeyCodeCount ? kNames[index] : "Unknown";
}

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
    // Starting at 1 leaves out "None". Case counts: "R" is found at index 18, "r" is not found.
    for (size_t i = 1; i < kKeyCodeCount; ++i) {
        if (name == kNames[i]) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

}  // namespace engine
