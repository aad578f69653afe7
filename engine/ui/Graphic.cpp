/*
 * Builds the mesh of a tinted rectangle on demand. The local rectangle gives four corners in one
 * tint, these are listed as two triangles, and the list passes through the active effects, each
 * working on what the one before it left.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Clamping comes first because a channel above 1 would not fit in a byte. A channel of 0.5 gives
// 127.5, which lround takes to 128.
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(Clamp01(channel) * 255.0f));
}

Color32 ToColor32(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

}  // namespace

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

std::vector<UIVertex> Graphic::BuildVertices() const {
    const RectTransform* rectTransform = this->rectTransform();
    const Rect area = rectTransform ? rectTransform->rect() : Rect{};
    const Color32 tint = ToColor32(color);
    const UIVertex bottomLeft{{area.xMin(), area.yMin(), 0}, tint};
    const UIVertex topLeft{{area.xMin(), area.yMax(), 0}, tint};
    const UIVertex topRight{{area.xMax(), area.yMax(), 0}, tint};
    const UIVertex bottomRight{{area.xMax(), area.yMin(), 0}, tint};
    // The list has no indices, so the two corners on the shared diagonal appear twice: six
    // vertices for four corners.
    std::vector<UIVertex> vertices{bottomLeft, topLeft, topRight, topRight, bottomRight, bottomLeft};

    for (BaseMeshEffect* effect : GetComponents<BaseMeshEffect>()) {
        if (effect->IsActive()) effect->ModifyMesh(vertices);
    }
    return vertices;
}

}  // namespace engine
