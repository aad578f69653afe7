#pragma once

#include "engine/core/Math.h"

namespace engine {

// One corner of an interface graphic's mesh, in the space of its RectTransform.
struct UIVertex {
    Vector3 position{0, 0, 0};
    Color32 color{};

    bool operator==(const UIVertex&) const = default;
};

}  // namespace engine
