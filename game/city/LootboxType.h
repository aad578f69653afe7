/*
 * Numbers the lootbox kinds from 0 without gaps, because their values index the name table.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Marnivo {

enum class LootboxType : int32_t { Bronze = 0, Silver = 1, Gold = 2 };

const char* ToString(LootboxType type);
std::optional<LootboxType> LootboxTypeFromString(std::string_view name);

}  // namespace Marnivo
