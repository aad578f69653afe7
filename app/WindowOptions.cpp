/*
 * Splits a size at its first 'x' and puts both sides through one range check.
 */
#include "app/WindowOptions.h"

#include "app/WholeNumber.h"

namespace vorgan {

namespace {

std::optional<int> SideOf(std::string_view digits, int smallest, int largest) {
    const std::optional<int> value = WholeNumber(digits);
    // Both bounds are inclusive: a width of 160 passes, 159 does not.
    if (!value || *value < smallest || *value > largest) return std::nullopt;
    return value;
}

}  // namespace

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    // "1280x720x2" fails, because everything after the first 'x' must be one number.
    const std::optional<int> width = SideOf(text.substr(0, x), kSmallestWindow.width, kLargestWindow.width);
    const std::optional<int> height =
        SideOf(text.substr(x + 1), kSmallestWindow.height, kLargestWindow.height);
    if (!width || !height) return std::nullopt;
    return WindowSize{*width, *height};
}

}  // namespace vorgan
