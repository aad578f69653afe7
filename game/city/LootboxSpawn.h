#pragma once

#include <memory>

#include "game/city/Lootbox.h"

namespace Marnivo {

// One entry of the spawner's list of boxes that can drop.
class LootboxSpawn {
public:
    std::shared_ptr<Lootbox> lootbox;
};

}  // namespace Marnivo
