#include "game/core/LevelLoader.h"

#include "engine/core/StaticReset.h"

namespace Marnivo {

std::string LevelLoader::levelToLoad;

namespace {
engine::StaticReset reset([] { LevelLoader::levelToLoad.clear(); });
}  // namespace

}  // namespace Marnivo
