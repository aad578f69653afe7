#include "game/city/CarRandomizer.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace Marnivo {

void CarRandomizer::Awake() {
    if (!gameObject()->children().empty()) engine::Destroy(gameObject()->children().front());
    if (carTemplates.empty()) return;
    const auto pick = engine::Random::Range(0, static_cast<int32_t>(carTemplates.size()));
    // Under this object at the template's own local place.
    engine::Instantiate(carTemplates[pick], gameObject());
}

}  // namespace Marnivo
