/*
 * Turns level modes and day times into fixed names and reads mode names back. LevelModeFromString
 * compares with the output of ToString, so a name must match exactly, case included.
 */
#include "game/core/LevelModeEnum.h"

namespace Marnivo {

const char* ToString(LevelModeEnum mode) {
    switch (mode) {
        case LevelModeEnum::free:
            return "free";
        case LevelModeEnum::normal:
            return "normal";
        case LevelModeEnum::hard1:
            return "hard1";
        case LevelModeEnum::hard2:
            return "hard2";
    }
    return "unknown";
}

std::optional<LevelModeEnum> LevelModeFromString(std::string_view name) {
    // A new mode has to join this list as well as the switch above, or its name will not be read
    // back.
    for (auto mode :
         {LevelModeEnum::free, LevelModeEnum::normal, LevelModeEnum::hard1, LevelModeEnum::hard2}) {
        if (name == ToString(mode)) return mode;
    }
    return std::nullopt;
}

const char* ToString(DayNightTime time) {
    return time == DayNightTime::Night ? "Night" : "Day";
}

}  // namespace Marnivo
