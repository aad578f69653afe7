#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/UIVertex.h"

namespace engine {

class RectTransform;

// Something drawn on the interface: a tinted rectangle the size of its RectTransform. Headless,
// nothing is drawn, but the mesh it would draw can be built and read.
class Graphic : public Behaviour {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;  // whether touches can land on it

    RectTransform* rectTransform() const;

    // Two triangles covering the rectangle (bottom-left, top-left, top-right, then top-right,
    // bottom-right, bottom-left) in `color`, reworked by every enabled BaseMeshEffect of the object.
    // Without a RectTransform the rectangle is empty, at the origin.
    std::vector<UIVertex> BuildVertices() const;

protected:
    Graphic() = default;
};

}  // namespace engine
