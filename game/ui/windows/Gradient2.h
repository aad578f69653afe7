#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/UIVertex.h"

namespace Marnivo {

// Recolours a label or image with a two-colour gradient: start on the left (or top), end on the
// right (or bottom). Offset pushes the start colour further across the graphic.
class Gradient2 : public engine::BaseMeshEffect {
public:
    enum class Type : int32_t { Vertical = 0, Horizontal = 1 };

    Type GradientType = Type::Vertical;
    float Offset = 0;

    // The colours come with the scene.
    void SetColors(const engine::Color32& start, const engine::Color32& end);

    void ModifyMesh(std::vector<engine::UIVertex>& vertices) override;
    // Only while the effect is active; an empty list or an unknown GradientType is left alone.
    void ModifyVertices(std::vector<engine::UIVertex>& vertexList);

private:
    engine::Color32 StartColor{255, 255, 255, 255};
    engine::Color32 EndColor{0, 0, 0, 255};
};

const char* ToString(Gradient2::Type type);

}  // namespace Marnivo
