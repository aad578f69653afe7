#include "game/city/CarColorRandomizer.h"

#include "engine/core/Random.h"
#include "game/city/SceneryUv.h"

namespace Marnivo {

void CarColorRandomizer::Start() {
    const int row = engine::Random::Range(0, 9);  // nine values over rows of an eighth
    if (carMesh) ShiftMeshRows(*carMesh->gameObject(), static_cast<float>(row) * 0.125f);
}

}  // namespace Marnivo
