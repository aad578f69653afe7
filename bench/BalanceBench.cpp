#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/BalanceRunner.h"
#include "bench/BenchSupport.h"

namespace {

// A balance batch as `vorgan balance` plays it, a process per run: the first two bundled levels in
// normal and hard2, four seeds, with as many workers as the argument (one per core). Counters give
// level runs per second and per second per core.
void BM_BalanceBatch(benchmark::State& state) {
    const int jobs = static_cast<int>(state.range(0));
    vorgan::BalanceBatch batch;
    batch.levels = {0, 1};
    batch.modes = {Marnivo::LevelModeEnum::normal, Marnivo::LevelModeEnum::hard2};
    batch.seeds = 4;
    const double runs = static_cast<double>(batch.AllRuns().size());
    const std::filesystem::path folder = bench_support::BenchFolder("balance");
    for (auto _ : state) {
        std::filesystem::remove_all(folder / "runs");
        std::ostringstream out;
        vorgan::BalanceRunner runner(batch, folder, VORGAN_PROGRAM);
        if (!runner.Run(jobs, out)) state.SkipWithError(out.str().c_str());
    }
    std::filesystem::remove_all(folder);
    state.counters["runs_per_s"] =
        benchmark::Counter(runs * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["runs_per_s_per_core"] = benchmark::Counter(
        runs * static_cast<double>(state.iterations()) / jobs, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BalanceBatch)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

}  // namespace
