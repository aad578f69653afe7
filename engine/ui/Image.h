#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite on the interface, tinted by `color`; fillAmount tells how much of it a filled image
// (a progress bar, a cooldown) shows. Switch it off with SetEnabled like any behaviour.
class Image final : public Graphic {
public:
    SpritePtr sprite;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; an undefined value (NaN) is refused with a warning.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1;
};

}  // namespace engine
