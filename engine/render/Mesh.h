#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Geometry. Headless, a mesh is its vertices and their texture coordinates (one uv per vertex);
// a copy is an independent mesh.
struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
