/*
 * Gives the enemy types fixed 32-bit values and declares their conversion to and from names.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Marnivo {

enum class EnemyType : int32_t { none = 0, apcMini = 1, apc = 2, tank = 3 };

const char* ToString(EnemyType type);
std::optional<EnemyType> EnemyTypeFromString(std::string_view name);

}  // namespace Marnivo
