#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// The mesh an object shows.
class MeshFilter final : public Component {
public:
    MeshPtr sharedMesh;  // the asset, possibly shared with other objects

    // The object's own copy, made from sharedMesh on first call (sharedMesh then refers to it), so
    // changes reach no other object. Null, with a warning, when there is no mesh.
    MeshPtr mesh();

private:
    MeshPtr own_;
};

}  // namespace engine
