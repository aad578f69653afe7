#include "app/WindowOptions.h"

#include <charconv>

namespace vorgan {

namespace {

std::optional<int> SideOf(std::string_view digits, int smallest, int largest) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || digits.front() < '0' || digits.front() > '9' || error != std::errc() ||
        end != digits.data() + digits.size() || value < smallest || value > largest)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const std::optional<int> width = SideOf(text.substr(0, x), kSmallestWindow.width, kLargestWindow.width);
    const std::optional<int> height =
        SideOf(text.substr(x + 1), kSmallestWindow.height, kLargestWindow.height);
    if (!width || !height) return std::nullopt;
    return WindowSize{*width, *height};
}

}  // namespace vorgan
