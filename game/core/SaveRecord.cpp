#include "game/core/SaveRecord.h"

namespace Marnivo {

const char* ToString(Controls controls) {
    switch (controls) {
        case Controls::Both:
            return "Both";
        case Controls::Swipe:
            return "Swipe";
        case Controls::ScreenButtons:
            return "ScreenButtons";
    }
    return "Unknown";
}

bool IsValidControls(int32_t value) {
    return value >= 0 && value <= 2;
}

bool StarFlag(const std::vector<bool>& stars, size_t slot) {
    return slot < stars.size() && stars[slot];
}

}  // namespace Marnivo
