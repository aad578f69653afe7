#pragma once

#include <memory>

#include "content/BonusSettingsData.h"
#include "engine/core/Prefab.h"
#include "game/city/BonusSettings.h"
#include "game/city/BonusType.h"

namespace Marnivo {

// The bonus object of a type: a trigger sphere on a kinematic body, so that it meets the monster's
// body, and the collector of its type. Empty for Revive, which never drops.
engine::Prefab BonusPrefab(BonusType type);

// A level scene's own settings for one bonus type, with its bonus object.
std::shared_ptr<BonusSettings> MakeBonusSettings(const BonusSettingsData& data);

}  // namespace Marnivo
