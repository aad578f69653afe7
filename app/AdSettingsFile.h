#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "engine/ads/SimulatedAdNetwork.h"

namespace Marnivo {
class ContentObject;
class ContentReader;
}  // namespace Marnivo

namespace vorgan {

// The simulated ad network's behaviour from "ads.json" in the data folder, when there is one:
// {"rewardedVideo": {"fillRate": 1, "loadDelay": 0.5, "videoLength": 5, "viewer": "WatchToEnd"},
//  "interstitial": {...}, "banner": {...}, "seed": 1}
// Every key is optional. A damaged file, an unknown key or a value out of range is reported on
// `errors` (file, field path, reason) and the whole file is ignored: the defaults apply.
engine::SimulatedAdSettings ReadAdSettings(const std::filesystem::path& dataFolder,
                                           std::vector<Marnivo::ContentError>& errors);

// The same fields from an object of another file (a replay record holds them too).
void ReadAdSettingsFields(Marnivo::ContentReader& reader, Marnivo::ContentObject& fields,
                          engine::SimulatedAdSettings& settings);

bool ParseViewer(const std::string& name, engine::AdViewerBehaviour& viewer);

}  // namespace vorgan
