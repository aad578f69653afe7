/*
 * Warns about NaN and returns true, so that a setter can leave before storing it; infinities are
 * let through to the caller.
 */
#include "engine/ui/RefuseUndefined.h"

#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"

namespace engine {

bool RefuseUndefined(float value, std::string_view what, const Component& widget) {
    if (!std::isnan(value)) return false;
    Debug::LogWarning(std::string(what) + " NaN ignored on '" + widget.name() + "'");
    return true;
}

}  // namespace engine
