#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Marnivo {

// free has no countdown and no targets; the other three are the timed difficulties.
enum class LevelModeEnum : int32_t { free = 0, normal = 1, hard1 = 2, hard2 = 3 };

enum class DayNightTime : int32_t { Day = 0, Night = 1 };

const char* ToString(LevelModeEnum mode);
std::optional<LevelModeEnum> LevelModeFromString(std::string_view name);
const char* ToString(DayNightTime time);

}  // namespace Marnivo
