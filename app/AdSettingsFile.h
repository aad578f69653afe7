#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "engine/ads/SimulatedAdNetwork.h"

namespace vorgan {

// The simulated ad network's behaviour from "ads.json" in the data folder, when there is one:
// {"rewardedVideo": {"fillRate": 1, "loadDelay": 0.5, "videoLength": 5, "viewer": "WatchToEnd"},
//  "interstitial": {...}, "banner": {...}, "seed": 1}
// Every key is optional. A damaged file, an unknown key or a value out of range is reported on
// `errors` (file, field path, reason) and the whole file is ignored: the defaults apply.
engine::SimulatedAdSettings ReadAdSettings(const std::filesystem::path& dataFolder,
                                           std::vector<Marnivo::ContentError>& errors);

bool ParseViewer(const std::string& name, engine::AdViewerBehaviour& viewer);

}  // namespace vorgan
