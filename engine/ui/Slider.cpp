/*
 * Keeps a value within its range and tells listeners when it changes. Changing either end passes
 * the current value through SetValue again, so a narrower range can move the value and raise the
 * event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/ui/RefuseUndefined.h"

namespace engine {

void Slider::SetValue(float value) {
    if (RefuseUndefined(value, "Slider: value", *this)) return;
    // A range given the wrong way round still bounds the value.
    const float clamped = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    // Compared after clamping: in a range of 0 to 1 with the value at 1, setting 5 raises no
    // event.
    if (clamped == value_) return;
    value_ = clamped;
    onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float minValue) {
    if (RefuseUndefined(minValue, "Slider: min value", *this)) return;
    minValue_ = minValue;
    SetValue(value_);
}

void Slider::SetMaxValue(float maxValue) {
    if (RefuseUndefined(maxValue, "Slider: max value", *this)) return;
    maxValue_ = maxValue;
    SetValue(value_);
}

float Slider::normalizedValue() const {
    // Equal ends would make the division below 0/0 when the value sits on them.
    if (maxValue_ == minValue_) return 0;
    // A reversed range works too, as the signs cancel: from 10 to 0, a value of 7.5 gives -2.5 /
    // -10 = 0.25.
    return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

}  // namespace engine
