#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ostream>

#include "app/GameSession.h"
#include "app/LevelRun.h"
#include "content/ContentLoader.h"
#include "content/Scenes.h"
#include "engine/core/Debug.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Analytics.h"

namespace {

void BM_LevelPhysicsStep(benchmark::State& state) {
    bench_support::LevelScene level(state.range(0) > 0 ? std::optional<int32_t>(state.range(0))
                                                       : std::nullopt);
    level.Enter();
    for (auto _ : state) level.runtime->physics().Step(0.02f);
}
BENCHMARK(BM_LevelPhysicsStep)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Adds up the wall time of the frames of a level in play.
class InPlayFrames final : public vorgan::PlayWatch {
public:
    void FrameBegins() override { begun_ = std::chrono::steady_clock::now(); }
    void FrameEnded() override {
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begun_).count();
        frames += 1;
    }
    double seconds = 0;
    int64_t frames = 0;

private:
    std::chrono::steady_clock::time_point begun_;
};

// One frame of a level in play (autopilot, bot, countdown and enemy phase), averaged over a whole
// level: the start-up flow, the loading and the end windows are not timed, nor frames after the end.
void BM_LevelFrame(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    bench_support::NullBuffer nothing;
    std::ostream out(&nothing);
    for (auto _ : state) {
        InPlayFrames watch;
        bench_support::PlayWatchedLevel("frame", watch, out, static_cast<int32_t>(state.range(0)));
        state.SetIterationTime(watch.seconds / static_cast<double>(std::max<int64_t>(1, watch.frames)));
    }
}
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
