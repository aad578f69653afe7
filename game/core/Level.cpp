/*
 * Picks a task's target by level mode; free mode has none and gives 0.
 */
#include "game/core/Level.h"

namespace Marnivo {

int32_t LevelTask::CountFor(LevelModeEnum mode) const {
    // Without a default label, compilers can warn when a new mode lacks a case.
    switch (mode) {
        case LevelModeEnum::normal:
            return count;
        case LevelModeEnum::hard1:
            return countHM1;
        case LevelModeEnum::hard2:
            return countHM2;
        case LevelModeEnum::free:
            return 0;
    }
    return 0;
}

}  // namespace Marnivo
