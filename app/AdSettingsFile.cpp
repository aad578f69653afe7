#include "app/AdSettingsFile.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"

namespace vorgan {

bool ParseViewer(const std::string& name, engine::AdViewerBehaviour& viewer) {
    for (auto candidate : {engine::AdViewerBehaviour::WatchToEnd, engine::AdViewerBehaviour::CloseEarly,
                           engine::AdViewerBehaviour::Click}) {
        if (name == engine::ToString(candidate)) {
            viewer = candidate;
            return true;
        }
    }
    return false;
}

namespace {

void ReadKind(const nlohmann::json& json, const char* key, engine::SimulatedAdKindSettings& kind) {
    if (!json.contains(key))
        return;
    const nlohmann::json& entry = json.at(key);
    kind.fillRate = entry.value("fillRate", kind.fillRate);
    kind.loadDelay = entry.value("loadDelay", kind.loadDelay);
    kind.videoLength = entry.value("videoLength", kind.videoLength);
    if (entry.contains("viewer") && !ParseViewer(entry.at("viewer").get<std::string>(), kind.viewer)) {
        throw std::runtime_error(std::string(key) + ".viewer: expected WatchToEnd, CloseEarly or Click");
    }
}

}  // namespace

engine::SimulatedAdSettings ReadAdSettings(const std::filesystem::path& dataFolder, std::string& error) {
    engine::SimulatedAdSettings settings;
    const auto text = engine::Files::ReadAllText(dataFolder / "ads.json");
    if (!text)
        return settings;
    try {
        const nlohmann::json json = nlohmann::json::parse(*text);
        engine::SimulatedAdSettings read = settings;
        ReadKind(json, "interstitial", read.interstitial);
        ReadKind(json, "banner", read.banner);
        ReadKind(json, "rewardedVideo", read.rewardedVideo);
        read.seed = json.value("seed", read.seed);
        return read;
    } catch (const std::exception& e) {
        error = (dataFolder / "ads.json").string() + ": " + e.what();
        return settings;
    }
}

}  // namespace vorgan
