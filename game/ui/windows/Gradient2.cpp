#include "game/ui/windows/Gradient2.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"

namespace Marnivo {

void Gradient2::SetColors(const engine::Color32& start, const engine::Color32& end) {
    StartColor = start;
    EndColor = end;
}

void Gradient2::ModifyMesh(std::vector<engine::UIVertex>& vertices) {
    // The mesh already is a triangle list, so the vertices are reworked in place.
    ModifyVertices(vertices);
}

void Gradient2::ModifyVertices(std::vector<engine::UIVertex>& vertexList) {
    if (!IsActive() || vertexList.empty()) return;
    if (GradientType != Type::Horizontal && GradientType != Type::Vertical) return;
    if (std::isnan(Offset)) {
        engine::Debug::LogWarning("Gradient2: undefined Offset, gradient not applied");
        return;
    }

    const bool horizontal = GradientType == Type::Horizontal;
    const auto along = [horizontal](const engine::UIVertex& vertex) {
        return horizontal ? vertex.position.x : vertex.position.y;
    };
    const auto [lowest, highest] = std::minmax_element(
        vertexList.begin(), vertexList.end(),
        [&along](const engine::UIVertex& a, const engine::UIVertex& b) { return along(a) < along(b); });
    const float minimum = along(*lowest);
    const float extent = along(*highest) - minimum;
    // Vertical runs from the bottom up, so its blend goes from the end colour to the start colour.
    const engine::Color32& from = horizontal ? StartColor : EndColor;
    const engine::Color32& to = horizontal ? EndColor : StartColor;

    for (engine::UIVertex& vertex : vertexList) {
        // A flat graphic has nothing to spread the gradient over: it is treated as lying wholly on
        // the low edge (t = 0), so it shows the left (horizontal) or bottom (vertical) colour.
        const float position = extent > 0 ? (along(vertex) - minimum) / extent : 0.0f;
        vertex.color = engine::Lerp(from, to, position - Offset);
    }
}

const char* ToString(Gradient2::Type type) {
    switch (type) {
        case Gradient2::Type::Vertical:
            return "Vertical";
        case Gradient2::Type::Horizontal:
            return "Horizontal";
    }
    return "Unknown";
}

}  // namespace Marnivo
