#include <benchmark/benchmark.h>

#include <filesystem>
#include <ostream>
#include <unistd.h>

#include "app/GameSession.h"
#include "app/LevelRun.h"
#include "engine/core/Debug.h"

namespace {

// A null stream: the run's printing is not what is measured.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

// A whole countdown-only level, start-up flow included; the rate is game seconds per wall second.
void BM_CountdownLevelRun(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    NullBuffer nothing;
    std::ostream out(&nothing);
    const auto folder = std::filesystem::temp_directory_path() / ("vorgan-bench-run-" + std::to_string(::getpid()));
    double simulated = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        vorgan::SessionOptions options;
        options.dataFolder = folder;
        auto session = vorgan::GameSession::Open(options, out);
        vorgan::PlayOptions play;
        play.level = 1;
        const vorgan::PlayOutcome outcome = vorgan::PlayLevel(*session, play, out);
        simulated += outcome.gameTime;
    }
    state.counters["game_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CountdownLevelRun)->Unit(benchmark::kMillisecond);

}  // namespace
