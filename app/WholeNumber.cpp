/*
 * Parses decimal text strictly with std::from_chars.
 */
#include "app/WholeNumber.h"

#include <charconv>

namespace vorgan {

std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12x" parses as 12 but stops at the x, so the end is checked too.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace vorgan
