#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A value between minValue and maxValue (a progress bar, a volume control).
class Slider final : public Selectable {
public:
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range; raises onValueChanged when the value changes. NaN is refused.
    void SetValue(float value);

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // The value is clamped again into the new range.
    void SetMinValue(float minValue);
    void SetMaxValue(float maxValue);

    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;

private:
    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
};

}  // namespace engine
