#pragma once

#include <optional>
#include <string_view>

namespace vorgan {

// The whole of `text` read as a decimal int: digits with an optional leading '-', no '+', no
// spaces; nullopt otherwise or when it does not fit. Callers check their own bounds.
std::optional<int> WholeNumber(std::string_view text);

}  // namespace vorgan
