/*
 * Guards the fill amount: a refused NaN leaves the previous amount in place.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RefuseUndefined.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    if (RefuseUndefined(amount, "Image: fill amount", *this)) return;
    fillAmount_ = Clamp01(amount);
}

}  // namespace engine
