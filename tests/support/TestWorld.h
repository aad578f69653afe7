#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/Analytics.h"
#include "support/TempFolder.h"

namespace testing_support {

// A runtime whose analytics stay in memory, on a temporary data folder of its own unless it is given
// one (several launches on one folder are several TestWorlds in turn).
struct TestWorld {
    explicit TestWorld(std::filesystem::path dataFolder = {}, uint32_t seed = 1,
                       engine::SimulatedAdSettings ads = {})
        : dataFolder(dataFolder.empty() ? ownFolder.path() : std::move(dataFolder)),
          runtime(Options(this->dataFolder, analytics, seed, std::move(ads))) {}

    static engine::RuntimeOptions Options(const std::filesystem::path& folder,
                                          const std::shared_ptr<engine::MemoryAnalyticsSink>& analytics,
                                          uint32_t seed, engine::SimulatedAdSettings ads = {}) {
        engine::RuntimeOptions options;
        options.dataFolder = folder;
        options.analytics = analytics;
        options.seed = seed;
        options.ads = std::move(ads);
        return options;
    }

    // Ticks whole frames of 1/60 s until `seconds` of real time have passed.
    void Run(double seconds) { runtime.RunFor(seconds); }
    void Frame() { runtime.Tick(); }

    TempFolder ownFolder;
    std::filesystem::path dataFolder;
    std::shared_ptr<engine::MemoryAnalyticsSink> analytics = std::make_shared<engine::MemoryAnalyticsSink>();
    engine::Runtime runtime;
};

}  // namespace testing_support
