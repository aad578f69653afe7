#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <filesystem>
#include <ostream>
#include <unistd.h>

#include "app/GameSession.h"
#include "app/LevelRun.h"
#include "content/ContentLoader.h"
#include "content/Scenes.h"
#include "engine/core/Debug.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Analytics.h"

namespace {

// A bundled level's scene with its monster on autopilot, every building standing.
struct LevelScene {
    explicit LevelScene(std::optional<int32_t> buildings) {
        engine::Debug::SetStderrEnabled(false);
        engine::RuntimeOptions options;
        options.dataFolder = bench_support::BenchFolder("level");
        options.analytics = std::make_shared<engine::MemoryAnalyticsSink>();
        runtime = std::make_unique<engine::Runtime>(options);
        auto content = std::make_shared<const Marnivo::GameContent>(
            std::move(*Marnivo::LoadContent(vorgan::BundledContentFolder()).content));
        Marnivo::SceneOptions scenes;
        scenes.autopilot = true;
        scenes.buildingCount = buildings;
        Marnivo::RegisterScenes(runtime->scenes(), content, scenes);
        runtime->scenes().LoadScene(content->levels[1].name);
        runtime->Tick(0.02f);
        runtime->Tick(0.02f);
    }
    ~LevelScene() { std::filesystem::remove_all(runtime->dataFolder()); }
    std::unique_ptr<engine::Runtime> runtime;
};

void BM_LevelPhysicsStep(benchmark::State& state) {
    LevelScene level(state.range(0) > 0 ? std::optional<int32_t>(state.range(0)) : std::nullopt);
    for (auto _ : state) level.runtime->physics().Step(0.02f);
}
BENCHMARK(BM_LevelPhysicsStep)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

// One frame of 0.02 s: one physics step and everything else the frame runs.
void BM_LevelFrame(benchmark::State& state) {
    LevelScene level(state.range(0) > 0 ? std::optional<int32_t>(state.range(0)) : std::nullopt);
    for (auto _ : state) level.runtime->Tick(0.02f);
}
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A whole autopilot level, start-up flow and enemy phase included, to its end (won, or the monster
// down); the rate is game seconds per wall second. First argument 1: the bot fires rage and fire
// breath, with the bonuses they bring. Second: the mode (1 normal, 3 hard2, the most enemies).
void BM_AutopilotLevelRun(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    bench_support::NullBuffer nothing;
    std::ostream out(&nothing);
    double simulated = 0;
    for (auto _ : state) {
        vorgan::SessionOptions options;
        options.dataFolder = bench_support::BenchFolder("autopilot");
        options.scenes.autopilot = true;
        auto session = vorgan::GameSession::Open(options, out);
        vorgan::PlayOptions play;
        play.level = 1;
        play.powers = state.range(0) != 0;
        play.mode = static_cast<Marnivo::LevelModeEnum>(state.range(1));
        simulated += vorgan::PlayLevel(*session, play, out).gameTime;
    }
    state.counters["game_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutopilotLevelRun)->Args({0, 1})->Args({1, 1})->Args({1, 3})->Unit(benchmark::kMillisecond);

}  // namespace
