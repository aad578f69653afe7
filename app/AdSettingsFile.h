#pragma once

#include <filesystem>
#include <string>

#include "engine/ads/SimulatedAdNetwork.h"

namespace vorgan {

// The simulated ad network's behaviour from "ads.json" in the data folder, when there is one:
// {"rewardedVideo": {"fillRate": 1, "loadDelay": 0.5, "videoLength": 5, "viewer": "WatchToEnd"},
//  "interstitial": {...}, "banner": {...}, "seed": 1}
// A damaged file is reported on `error` and leaves the defaults.
engine::SimulatedAdSettings ReadAdSettings(const std::filesystem::path& dataFolder, std::string& error);

bool ParseViewer(const std::string& name, engine::AdViewerBehaviour& viewer);

}  // namespace vorgan
