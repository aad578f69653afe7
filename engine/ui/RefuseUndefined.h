#pragma once

#include <string_view>

namespace engine {

class Component;

// Widgets refuse NaN with a warning: clamping would keep it, and the bar or position would stay
// undefined for good. True when `value` was refused.
bool RefuseUndefined(float value, std::string_view what, const Component& widget);

}  // namespace engine
