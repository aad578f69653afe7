/*
 * Keeps the two scroll positions independent: each setter tests for NaN before clamping and, when
 * it refuses, leaves the earlier position alone.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Math.h"
#include "engine/ui/RefuseUndefined.h"

namespace engine {

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    if (RefuseUndefined(position, "ScrollRect: horizontal position", *this)) return;
    horizontal_ = Clamp01(position);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    if (RefuseUndefined(position, "ScrollRect: vertical position", *this)) return;
    vertical_ = Clamp01(position);
}

}  // namespace engine
