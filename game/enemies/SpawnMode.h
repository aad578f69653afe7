#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Marnivo {

// none: the enemy appears standing at its point; airdrop: it comes down on a landing platform.
enum class SpawnMode : int32_t { none = 0, airdrop = 1 };

const char* ToString(SpawnMode mode);
std::optional<SpawnMode> SpawnModeFromString(std::string_view name);

}  // namespace Marnivo
