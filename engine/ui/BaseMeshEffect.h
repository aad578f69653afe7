#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/UIVertex.h"

namespace engine {

class Graphic;

// An effect that reworks the mesh of the Graphic on the same object (recolouring, shadows, ...).
// The graphic runs every enabled effect, in the order they were added, each time it builds its mesh.
class BaseMeshEffect : public Behaviour {
public:
    // Enabled on an active object; a disabled effect leaves the mesh alone.
    bool IsActive() const { return isActiveAndEnabled(); }
    Graphic* graphic() const;

    // The mesh as a triangle list (see Graphic::BuildVertices); the effect may change, add or remove
    // vertices.
    virtual void ModifyMesh(std::vector<UIVertex>& vertices) = 0;

protected:
    BaseMeshEffect() = default;
};

}  // namespace engine
