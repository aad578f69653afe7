/*
 * Moves the name and parameters into one event and sends it at once.
 */
#include "engine/platform/CustomEvent.h"

#include "engine/core/Runtime.h"

namespace engine {

void CustomEvent(std::string name, std::vector<AnalyticsParam> params) {
    Runtime::Current().analytics().Send(AnalyticsEvent{std::move(name), std::move(params)});
}

}  // namespace engine
