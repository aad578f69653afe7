#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/LevelModeEnum.h"
#include "game/core/SaveRecord.h"

namespace Marnivo {

struct Level;

// The stars of one level as the map shows them, and the rules by which they open the hard modes.
using StarRow = std::vector<engine::Ref<engine::GameObject>>;

// The catalogue entry of a level; null, with the warning "No level data found for N", for an index
// outside the catalogue.
const Level* CatalogueLevel(int index);

// The stored progress of a level of the catalogue; null (with the same warning) for an index that has
// none.
PersistentLevelData* StoredLevel(int index);

// A mode's stars on the map: its first four task stars and its enemies star.
int32_t ModeStars(const PersistentLevelData& level, LevelModeEnum mode);

// Four stars complete a mode (three tasks and the enemies); hard1 waits for normal, hard2 for hard1.
bool ModeBelowComplete(const PersistentLevelData& level, LevelModeEnum hardMode);

// The star total a hard mode waits for on every level: the star cost of the third level for hard1,
// of the fourth for hard2. A catalogue without that level never opens the mode.
bool HardModeStarsReached(LevelModeEnum hardMode, int32_t totalStars);

// A hard mode opens once the mode below it is complete on this level and the star total is reached.
bool HardModeOpen(const PersistentLevelData& level, LevelModeEnum hardMode, int32_t totalStars);

// Each row from entry 0: the mode's enemies star, then the stars of tasks 2, 1 and 0. A row shorter
// than four entries shows what it has.
void ShowStarRows(const PersistentLevelData& level, const StarRow& normal, const StarRow& hard1,
                  const StarRow& hard2);

}  // namespace Marnivo
