/*
 * Turns the prop once at start, by a whole-degree pitch of 0 to 19 and yaw of 0 to 359.
 */
#include "game/city/RandomRotator.h"

#include "engine/core/Random.h"

namespace Marnivo {

void RandomRotator::Start() {
    const auto pitch = static_cast<float>(engine::Random::Range(0, 20));
    const auto yaw = static_cast<float>(engine::Random::Range(0, 360));
    transform()->Rotate({pitch, yaw, 0});
    const float size = engine::Random::Range(0.75f, 1.25f);
    // The drawn size replaces the prop's own scale instead of multiplying it.
    if (useScale) transform()->SetLocalScale({size, size, size});
}

}  // namespace Marnivo
