/*
 * Adds the offset to each vertex's vertical texture coordinate, so repeated calls add up; an
 * object without a mesh is left alone.
 */
#include "game/city/SceneryUv.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace Marnivo {

void ShiftMeshRows(engine::GameObject& object, float offset) {
    auto* filter = object.GetComponent<engine::MeshFilter>();
    if (!filter) return;
    const std::shared_ptr<engine::Mesh> mesh = filter->mesh();
    if (!mesh) return;
    for (engine::Vector2& uv : mesh->uv) uv.y += offset;
}

}  // namespace Marnivo
