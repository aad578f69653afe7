/*
 * Defines the per-level statics and registers a reset that returns them to the same defaults. A
 * new value needs its default in both places.
 */
#include "game/core/LevelDataClass.h"

#include "engine/core/StaticReset.h"

namespace Marnivo {

LevelModeEnum LevelDataClass::levelMode = LevelModeEnum::normal;
int32_t LevelDataClass::enemiesCount = 0;
int32_t LevelDataClass::enemiesDestroyed = 0;
int32_t LevelDataClass::radCollected = 0;

namespace {
engine::StaticReset reset([] {
    LevelDataClass::levelMode = LevelModeEnum::normal;
    LevelDataClass::enemiesCount = 0;
    LevelDataClass::enemiesDestroyed = 0;
    LevelDataClass::radCollected = 0;
});
}  // namespace

}  // namespace Marnivo
