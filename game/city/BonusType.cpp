/*
 * Converts bonus types to names and back through one table, whose order must match the enum values
 * because the value is the index.
 */
#include "game/city/BonusType.h"

#include <array>

namespace Marnivo {

namespace {
constexpr std::array<const char*, 5> kNames = {"Radiation", "Rage", "Firebreath", "Heart", "Revive"};
}

const char* ToString(BonusType type) {
    // A negative value turns into a huge index and so also reads as Unknown.
    const auto index = static_cast<size_t>(type);
    return index < kNames.size() ? kNames[index] : "Unknown";
}

std::optional<BonusType> BonusTypeFromString(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) return static_cast<BonusType>(i);
    }
    return std::nullopt;
}

}  // namespace Marnivo
