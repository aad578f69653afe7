#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <chrono>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "game/core/MonsterSelector.h"
#include "game/monster/PlayerUserControl.h"

namespace {

using bench_support::kFrame;
using bench_support::SecondsSince;

// Level 1 with a city of this many buildings, from its builder to its first frames in play: the
// layout, the objects, their wake-up and the physics taking them in. Should grow with the city, not
// faster.
void BM_LevelLoad(benchmark::State& state) {
    const auto buildings = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        bench_support::LevelScene level(buildings);
        const auto start = std::chrono::steady_clock::now();
        level.Enter();
        state.SetIterationTime(SecondsSince(start));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LevelLoad)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Whole frames of level 1 under the player's own control (no bot: its seeker looks at every object),
// with this many buildings. Second argument 0: the monster stands still, as while a video plays; 1: it
// walks from the start and steers into the nearest lots, so it meets only the buildings of one corner.
// A big city should cost about what a small one does.
void BM_CityFrame(benchmark::State& state) {
    const auto buildings = static_cast<int32_t>(state.range(0));
    const bool walking = state.range(1) != 0;
    constexpr int kFrames = 600;
    for (auto _ : state) {
        bench_support::LevelScene level(buildings, false);
        auto steering = std::make_unique<engine::ScriptedInput>();
        steering->AddAxis(0, 0.4f).AddAxis(2, 0).AddAxis(4, -0.4f).AddAxis(6, 0);
        level.runtime->SetInputSource(std::move(steering));
        level.Enter();
        if (!walking)
            Marnivo::MonsterSelector::Player()->GetComponent<Marnivo::PlayerUserControl>()->SetEnabled(false);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) level.runtime->Tick(kFrame);
        state.SetIterationTime(SecondsSince(start) / kFrames);
    }
}
BENCHMARK(BM_CityFrame)
    ->ArgsProduct({{100, 10000}, {0, 1}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
