#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace proof {

struct SoakResult {
    std::string description;  // level, mode, pilot, ads and how it ended
    std::vector<std::string> violations;
    int frames = 0;
};

// One level played on a fresh data folder: a random level and mode, a random record (upgrades,
// counts, unlocked levels, stars), random ad behaviour and either random scripted input or the
// autopilot, all drawn from `seed`; every frame checked by InvariantWatch. A scripted player leaves
// within `leaveAfter` seconds unless the level ends first. Afterwards nothing the run wrote (output,
// log, files) may hold `adKey`, the ad network's key the game was given.
SoakResult RunSoak(uint32_t seed, const std::string& adKey, double leaveAfter);

}  // namespace proof
