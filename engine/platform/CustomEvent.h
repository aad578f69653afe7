#pragma once

#include <string>
#include <vector>

#include "engine/platform/Analytics.h"

namespace engine {

// Sends an analytics event to the current runtime's sink.
void CustomEvent(std::string name, std::vector<AnalyticsParam> params = {});

}  // namespace engine
