#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "app/GameSession.h"
#include "content/ContentLoader.h"
#include "content/RootObject.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "game/core/PersistentDataManager.h"

namespace {

engine::RuntimeOptions Options(const std::filesystem::path& folder) {
    engine::RuntimeOptions options;
    options.dataFolder = folder;
    options.analytics = std::make_shared<engine::MemoryAnalyticsSink>();
    return options;
}

// The root object comes to life on a save from an older version: read, completed, version step saved.
void BM_StartUp(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    const Marnivo::GameContent content = *Marnivo::LoadContent(vorgan::BundledContentFolder()).content;
    const auto folder = bench_support::BenchFolder("startup");
    const std::string oldSave = R"({"coinCount":250,"timesLaunched":3,"levelData":[{"unlocked":true}]})";
    for (auto _ : state) {
        std::ofstream(folder / "state.json") << oldSave;
        engine::Runtime runtime(Options(folder));
        {
            engine::World::BuildScope scope(runtime.world());
            Marnivo::BuildRootObject(content);
        }
        runtime.Tick();
        benchmark::DoNotOptimize(Marnivo::PersistentDataManager::Instance()->coinCount);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMicrosecond);

void BM_SaveHundredLevels(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    Marnivo::GameContent content = *Marnivo::LoadContent(vorgan::BundledContentFolder()).content;
    content.levels.resize(100, content.levels.back());
    const auto folder = bench_support::BenchFolder("save");
    engine::Runtime runtime(Options(folder));
    {
        engine::World::BuildScope scope(runtime.world());
        Marnivo::BuildRootObject(content);
    }
    runtime.Tick();
    Marnivo::PersistentDataManager& record = *Marnivo::PersistentDataManager::Instance();
    for (auto _ : state) {
        record.coinCount += 1;
        record.Save();
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(record.fileName()));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveHundredLevels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
