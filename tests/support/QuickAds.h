#pragma once

#include "engine/ads/SimulatedAdNetwork.h"

namespace testing_support {

// A simulated network whose every kind of advertisement loads at once and plays for `videoLength`.
inline engine::SimulatedAdSettings QuickAds(
    engine::AdViewerBehaviour viewer = engine::AdViewerBehaviour::WatchToEnd, double fillRate = 1.0,
    double videoLength = 4) {
    engine::SimulatedAdSettings ads;
    for (engine::SimulatedAdKindSettings* kind : {&ads.interstitial, &ads.banner, &ads.rewardedVideo}) {
        kind->loadDelay = 0.1;
        kind->videoLength = videoLength;
        kind->viewer = viewer;
        kind->fillRate = fillRate;
    }
    return ads;
}

}  // namespace testing_support
