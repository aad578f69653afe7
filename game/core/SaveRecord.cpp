/*
 * Holds the small rules shared by code that works on the save record: control scheme names and
 * range, counting that stops at the int32 limits, star lookup that tolerates short lists, and the
 * mapping from a timed mode to its star fields. The const and non-const forms of StarsOf and
 * EnemyStarOf forward to one template each. They return pointers into the level passed in, so
 * these are valid only while that level stays in place.
 */
#include "game/core/SaveRecord.h"

#include <algorithm>
#include <limits>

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
    // The bounds are the lowest and highest values of Controls and must follow the enum when it
    // grows.
    return value >= 0 && value <= 2;
}

void AddToCount(int32_t& count, int32_t amount) {
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    // Widened before adding, so the sum itself cannot overflow: 2147483640 plus 100 becomes
    // 2147483647. A negative amount subtracts and may take the count below zero.
    count = static_cast<int32_t>(std::clamp(int64_t{count} + amount, lowest, highest));
}

bool StarFlag(const std::vector<bool>& stars, size_t slot) {
    return slot < stars.size() && stars[slot];
}

namespace {

// One switch for both forms: LevelData is PersistentLevelData, const or not.
template <class LevelData>
auto ModeStarsIn(LevelData& level, LevelModeEnum mode) -> decltype(&level.starsEarned) {
    switch (mode) {
        case LevelModeEnum::normal:
            return &level.starsEarned;
        case LevelModeEnum::hard1:
            return &level.starsEarnedHM1;
        case LevelModeEnum::hard2:
            return &level.starsEarnedHM2;
        // Named instead of left to a default, so compilers can warn when a new mode is not handled
        // here.
        case LevelModeEnum::free:
            break;
    }
    return nullptr;
}

// The return type follows the argument: a const level gives const bool*, a mutable one bool*.
template <class LevelData>
auto ModeEnemyStarIn(LevelData& level, LevelModeEnum mode) -> decltype(&level.enemyStarEarned) {
    switch (mode) {
        case LevelModeEnum::normal:
            return &level.enemyStarEarned;
        case LevelModeEnum::hard1:
            return &level.enemyStarEarnedHM1;
        case LevelModeEnum::hard2:
            return &level.enemyStarEarnedHM2;
        case LevelModeEnum::free:
            break;
    }
    return nullptr;
}

}  // namespace

std::vector<bool>* StarsOf(PersistentLevelData& level, LevelModeEnum mode) {
    return ModeStarsIn(level, mode);
}

const std::vector<bool>* StarsOf(const PersistentLevelData& level, LevelModeEnum mode) {
    return ModeStarsIn(level, mode);
}

bool* EnemyStarOf(PersistentLevelData& level, LevelModeEnum mode) {
    return ModeEnemyStarIn(level, mode);
}

const bool* EnemyStarOf(const PersistentLevelData& level, LevelModeEnum mode) {
    return ModeEnemyStarIn(level, mode);
}

}  // namespace Marnivo
