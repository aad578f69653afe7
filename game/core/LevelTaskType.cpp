/*
 * Converts level task types to names and back through one table, and checks raw integers against
 * its range.
 */
#include "game/core/LevelTaskType.h"

#include <array>

namespace Marnivo {

namespace {
// The order must follow the enum values: Enemies is 8 and stands at index 8. A missing name would
// shift the later ones and leave a null pointer at the end.
constexpr std::array<const char*, kLevelTaskTypeCount> kNames = {
    "None",   "Buildings", "Cars",    "Helicopters", "Boats",      "Trucks",
    "Cranes", "Oiltanks",  "Enemies", "Radiation",   "GasStation", "Pumpkin"};
}  // namespace

bool IsValidLevelTaskType(int32_t value) {
    return value >= 0 && value < kLevelTaskTypeCount;
}

const char* ToString(LevelTaskType type) {
    const auto index = static_cast<int32_t>(type);
    return IsValidLevelTaskType(index) ? kNames[index] : "Unknown";
}

std::optional<LevelTaskType> LevelTaskTypeFromString(std::string_view name) {
    for (int32_t i = 0; i < kLevelTaskTypeCount; ++i) {
        if (name == kNames[i]) return static_cast<LevelTaskType>(i);
    }
    return std::nullopt;
}

}  // namespace Marnivo
