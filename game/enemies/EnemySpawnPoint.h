#pragma once

#include "engine/core/Behaviour.h"

namespace Marnivo {

// A place where enemies appear at the end of the timed phase, in the modes and times of day it allows.
class EnemySpawnPoint : public engine::Behaviour {
public:
    bool activeDay = true;
    bool activeNight = true;
    bool activeNormal = true;
    bool activeHM1 = true;
};

}  // namespace Marnivo
