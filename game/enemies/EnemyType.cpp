/*
 * Turns enemy types into names and back; both directions use the strings in ToString, so they
 * cannot drift apart.
 */
#include "game/enemies/EnemyType.h"

namespace Marnivo {

const char* ToString(EnemyType type) {
    switch (type) {
        case EnemyType::none:
            return "none";
        case EnemyType::apcMini:
            return "apcMini";
        case EnemyType::apc:
            return "apc";
        case EnemyType::tank:
            return "tank";
    }
    return "unknown";
}

std::optional<EnemyType> EnemyTypeFromString(std::string_view name) {
    // A new type must be added here too, or its name will not be found.
    for (auto type : {EnemyType::none, EnemyType::apcMini, EnemyType::apc, EnemyType::tank}) {
        if (name == ToString(type)) return type;
    }
    return std::nullopt;
}

}  // namespace Marnivo
