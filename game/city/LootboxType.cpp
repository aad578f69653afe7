/*
 * Converts lootbox types to and from names through one table indexed by the enum's value, so the
 * table's order must follow the enum.
 */
#include "game/city/LootboxType.h"

#include <array>

namespace Marnivo {

namespace {
constexpr std::array<const char*, 3> kNames = {"Bronze", "Silver", "Gold"};
}

const char* ToString(LootboxType type) {
    // A negative value wraps to a huge index and so also reads as Unknown.
    const auto index = static_cast<size_t>(type);
    return index < kNames.size() ? kNames[index] : "Unknown";
}

std::optional<LootboxType> LootboxTypeFromString(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) return static_cast<LootboxType>(i);
    }
    return std::nullopt;
}

}  // namespace Marnivo
