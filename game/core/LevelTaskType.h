#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Marnivo {

// What a task asks for; also the index into the level statistics.
enum class LevelTaskType : int32_t {
    None = 0,
    Buildings = 1,
    Cars = 2,
    Helicopters = 3,
    Boats = 4,
    Trucks = 5,
    Cranes = 6,
    Oiltanks = 7,
    Enemies = 8,
    Radiation = 9,
    GasStation = 10,
    Pumpkin = 11,
};

inline constexpr int32_t kLevelTaskTypeCount = 12;

const char* ToString(LevelTaskType type);
std::optional<LevelTaskType> LevelTaskTypeFromString(std::string_view name);
bool IsValidLevelTaskType(int32_t value);

}  // namespace Marnivo
