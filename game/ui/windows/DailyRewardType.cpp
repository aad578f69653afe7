/*
 * Gives the enumerator's name as text; a number outside the enum yields "Unknown".
 */
#include "game/ui/windows/DailyRewardType.h"

namespace Marnivo {

const char* ToString(DailyRewardType type) {
    switch (type) {
        case DailyRewardType::none:
            return "none";
        case DailyRewardType::rad:
            return "rad";
    }
    return "Unknown";
}

}  // namespace Marnivo
