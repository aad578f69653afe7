#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <ostream>
#include <vector>

#include "app/GameSession.h"
#include "app/LevelRun.h"
#include "engine/core/Debug.h"

namespace {

// Every heap allocation of the benchmark program, counted.
std::atomic<int64_t> allocations{0};

}  // namespace

// GCC sees through the replaced pair and takes the free for a mismatch; it is the pair's own.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

// Allocations of each frame of a level in play.
class AllocationsPerFrame final : public vorgan::PlayWatch {
public:
    void FrameBegins() override { before_ = allocations.load(std::memory_order_relaxed); }
    void FrameEnded() override { frames.push_back(allocations.load(std::memory_order_relaxed) - before_); }
    std::vector<int64_t> frames;

private:
    int64_t before_ = 0;
};

// Level 1 with the bot, whole; its steady frames are those after the first second of play. Reported:
// the median and the mean of their allocations, and the share of frames that allocate at all.
void BM_LevelFrameAllocations(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    bench_support::NullBuffer nothing;
    std::ostream out(&nothing);
    std::vector<int64_t> steady;
    for (auto _ : state) {
        AllocationsPerFrame watch;
        bench_support::PlayWatchedLevel("allocations", watch, out);
        constexpr size_t kFirstSecond = 60;
        if (watch.frames.size() > kFirstSecond)
            steady.insert(steady.end(), watch.frames.begin() + kFirstSecond, watch.frames.end());
    }
    if (steady.empty()) return;
    std::sort(steady.begin(), steady.end());
    double sum = 0;
    for (int64_t count : steady) sum += static_cast<double>(count);
    const auto allocating =
        std::count_if(steady.begin(), steady.end(), [](int64_t count) { return count > 0; });
    state.counters["median_per_frame"] = static_cast<double>(steady[steady.size() / 2]);
    state.counters["mean_per_frame"] = sum / static_cast<double>(steady.size());
    state.counters["frames_allocating"] =
        static_cast<double>(allocating) / static_cast<double>(steady.size());
}
BENCHMARK(BM_LevelFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
