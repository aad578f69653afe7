#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

// The on-screen rectangle of an interface object, kept next to its Transform. The anchors are
// fractions of the parent's rectangle (or of the screen when the parent has none); the rectangle
// reaches from the anchors by offsetMin and offsetMax, which are a view of anchoredPosition,
// sizeDelta and pivot.
class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};  // of the pivot, from the point between the anchors
    Vector2 sizeDelta{100, 100};     // size beyond the span of the anchors
    Vector2 pivot{0.5f, 0.5f};

    // Lower-left corner relative to the lower-left anchor.
    Vector2 offsetMin() const;
    // Upper-right corner relative to the upper-right anchor.
    Vector2 offsetMax() const;
    void SetOffsetMin(const Vector2& offset);
    void SetOffsetMax(const Vector2& offset);

    // The rectangle in its own space: the pivot is at (0, 0).
    Rect rect() const;
    // The rectangle on the screen, placed through the parents' rectangles by anchors and offsets
    // (rotation and scale are not applied).
    Rect screenRect() const;

private:
    Rect ParentScreenRect() const;
    Vector2 ParentSize() const;
};

}  // namespace engine
