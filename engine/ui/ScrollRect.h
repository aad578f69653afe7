#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class RectTransform;

// A scroll view over `content`. Positions are fractions of the scrollable range: 0 is the left or
// bottom end, 1 the right or top end. Headless, the content is not moved; the positions are kept.
class ScrollRect final : public Component {
public:
    Ref<RectTransform> content;

    float horizontalNormalizedPosition() const { return horizontal_; }
    float verticalNormalizedPosition() const { return vertical_; }
    // Clamped to 0..1; NaN is refused.
    void SetHorizontalNormalizedPosition(float position);
    void SetVerticalNormalizedPosition(float position);

private:
    float horizontal_ = 0;
    float vertical_ = 1;  // a list starts at its top
};

}  // namespace engine
