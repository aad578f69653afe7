/*
 * Works out interface rectangles from anchors, offsets and pivot. Nothing is cached: rect and
 * screenRect ask the parent's RectTransform, which asks its own parent in turn, until a level
 * without one falls back to the screen. The offsets are not stored either; their setters write
 * sizeDelta and anchoredPosition instead.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"

namespace engine {

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition - sizeDelta * pivot;
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + sizeDelta * (Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMin(const Vector2& offset) {
    // Moves one corner and keeps offsetMax still. On one axis with position 0, size 100 and pivot
    // 0.5, going from -50 to -30 is a change of 20: size becomes 80 and position 10, so offsetMax
    // is still 10 + 40 = 50.
    const Vector2 change = offset - offsetMin();
    sizeDelta -= change;
    anchoredPosition += change * (Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(const Vector2& offset) {
    const Vector2 change = offset - offsetMax();
    sizeDelta += change;
    // The pivot's share of the change, not the rest of it, is what keeps offsetMin still here.
    anchoredPosition += change * pivot;
}

Rect RectTransform::rect() const {
    // Anchors that coincide leave sizeDelta as the whole size. Anchors 0 and 1 in a parent 400
    // wide, with sizeDelta -20, give 380.
    const Vector2 size = ParentSize() * (anchorMax - anchorMin) + sizeDelta;
    return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::screenRect() const {
    const Rect parent = ParentScreenRect();
    const Vector2 parentMin{parent.x, parent.y};
    const Vector2 parentSize{parent.width, parent.height};
    const Vector2 min = parentMin + parentSize * anchorMin + offsetMin();
    const Vector2 max = parentMin + parentSize * anchorMax + offsetMax();
    return Rect{min.x, min.y, max.x - min.x, max.y - min.y};
}

Rect RectTransform::ParentScreenRect() const {
    // Only the direct parent is asked: without a RectTransform there, the screen is used even if a
    // higher ancestor has one. ParentSize must choose the same way, or rect and screenRect would
    // disagree on size.
    if (const GameObject* parent = gameObject()->parent()) {
        if (const auto* parentRect = parent->GetComponent<RectTransform>()) return parentRect->screenRect();
    }
    return Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Vector2 RectTransform::ParentSize() const {
    if (const GameObject* parent = gameObject()->parent()) {
        if (const auto* parentRect = parent->GetComponent<RectTransform>()) {
            const Rect area = parentRect->rect();
            return {area.width, area.height};
        }
    }
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

}  // namespace engine
