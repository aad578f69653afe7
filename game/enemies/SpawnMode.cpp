/*
 * Converts spawn modes to names and back through one set of strings.
 */
#include "game/enemies/SpawnMode.h"

namespace Marnivo {

const char* ToString(SpawnMode mode) {
    switch (mode) {
        case SpawnMode::none:
            return "none";
        case SpawnMode::airdrop:
            return "airdrop";
    }
    return "unknown";
}

std::optional<SpawnMode> SpawnModeFromString(std::string_view name) {
    // Only the modes listed here can be found; the match is exact, so "Airdrop" gives nullopt.
    for (auto mode : {SpawnMode::none, SpawnMode::airdrop}) {
        if (name == ToString(mode)) return mode;
    }
    return std::nullopt;
}

}  // namespace Marnivo
