#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "app/Campaign.h"
#include "engine/core/Debug.h"

namespace {

// The bundled campaign from a fresh install, played by the bot until the last level is cleared in
// normal; wall time per campaign, with the game time and levels it took.
void BM_CampaignFromFreshInstall(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    setenv("VORGAN_AD_APP_KEY", "0123456789abcdef0123456789abcdef0123456789abcdef", 0);  // videos load
    bench_support::NullBuffer nothing;
    std::ostream out(&nothing);
    double gameTime = 0;
    int levels = 0;
    bool finished = true;
    for (auto _ : state) {
        vorgan::CampaignOptions options;
        options.session.dataFolder = bench_support::BenchFolder("campaign");
        options.session.scenes.autopilot = true;
        const std::optional<vorgan::CampaignReport> report = vorgan::RunCampaign(options, out, false, out);
        std::filesystem::remove_all(options.session.dataFolder);
        if (!report) {
            state.SkipWithError("the campaign did not start");
            return;
        }
        gameTime += report->gameTime;
        levels += report->levelsPlayed;
        finished = finished && report->finished;
    }
    state.counters["game_s"] = benchmark::Counter(gameTime, benchmark::Counter::kAvgIterations);
    state.counters["levels"] = benchmark::Counter(levels, benchmark::Counter::kAvgIterations);
    state.counters["finished"] = finished;
}
BENCHMARK(BM_CampaignFromFreshInstall)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
