#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Marnivo {

// Revive is only a lootbox reward; it never drops from a crash.
enum class BonusType : int32_t { Radiation = 0, Rage = 1, Firebreath = 2, Heart = 3, Revive = 4 };

const char* ToString(BonusType type);
std::optional<BonusType> BonusTypeFromString(std::string_view name);

}  // namespace Marnivo
