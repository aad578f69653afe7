/*
 * Declares the daily reward kinds with fixed numeric values and their text form.
 */
#pragma once

#include <cstdint>

namespace Marnivo {

enum class DailyRewardType : int32_t { none = 0, rad = 1 };

const char* ToString(DailyRewardType type);

}  // namespace Marnivo
