/*
 * Recolours the containers below this object by shifting their mesh rows by a random offset.
 */
#include "game/city/ContainerRandomizer.h"

#include "engine/core/Random.h"
#include "engine/render/MeshFilter.h"
#include "game/city/SceneryUv.h"

namespace Marnivo {

void ContainerRandomizer::Awake() {
    const std::vector<engine::MeshFilter*> meshes = GetComponentsInChildren<engine::MeshFilter>(true);
    float offset = 0;
    for (size_t i = 0; i < meshes.size(); ++i) {
        // Index 1 makes no draw and reuses the offset of index 0; a draw of 3 shifts by 0.5.
        if (i != 1) offset = static_cast<float>(engine::Random::Range(0, 7)) / 6.0f;  // seven rows at sixths
        ShiftMeshRows(*meshes[i]->gameObject(), offset);
    }
}

}  // namespace Marnivo
