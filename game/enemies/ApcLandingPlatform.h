#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Marnivo {

// The parachute platform an airdropped enemy rides down on. At touchdown the parachute goes and the
// engines fly off; the platform's objects stay.
class ApcLandingPlatform : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> shute;
    std::vector<engine::Ref<engine::GameObject>> engines;

    void OnLanded();
};

}  // namespace Marnivo
