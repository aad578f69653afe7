#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "content/ContentLoader.h"
#include "content/RootObject.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Files.h"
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

// A root object whose save record holds a hundred levels.
class HundredLevels {
public:
    HundredLevels() : folder_(bench_support::BenchFolder("save")), runtime_(Options(folder_)) {
        engine::Debug::SetStderrEnabled(false);
        Marnivo::GameContent content = *Marnivo::LoadContent(vorgan::BundledContentFolder()).content;
        content.levels.resize(100, content.levels.back());
        {
            engine::World::BuildScope scope(runtime_.world());
            Marnivo::BuildRootObject(content);
        }
        runtime_.Tick();
    }
    ~HundredLevels() { std::filesystem::remove_all(folder_); }
    Marnivo::PersistentDataManager& record() { return *Marnivo::PersistentDataManager::Instance(); }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    engine::Runtime runtime_;
};

void BM_SaveHundredLevels(benchmark::State& state) {
    HundredLevels game;
    Marnivo::PersistentDataManager& record = game.record();
    for (auto _ : state) {
        record.coinCount += 1;
        record.Save();
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(record.fileName()));
}
BENCHMARK(BM_SaveHundredLevels)->Unit(benchmark::kMicrosecond);

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// What a save must at least do to be safe: the bytes into a temporary, synced, renamed over the
// file, the folder synced.
void BareSave(const std::filesystem::path& path, const std::string& text) {
    const std::string temporary = path.string() + ".bare";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    benchmark::DoNotOptimize(::write(fd, text.data(), text.size()));
    ::fsync(fd);
    ::close(fd);
    ::rename(temporary.c_str(), path.c_str());
    const int folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(folder);
    ::close(folder);
}

// Save() against the bare write of the bytes it wrote, in turns, in CPU time (the disk's wait is the
// same for both).
void BM_SaveAgainstBareWrite(benchmark::State& state) {
    HundredLevels game;
    Marnivo::PersistentDataManager& record = game.record();
    const std::filesystem::path bare = game.folder() / "bare.json";
    double saveCpu = 0;
    double bareCpu = 0;
    for (auto _ : state) {
        record.coinCount += 1;
        double before = ThreadCpuSeconds();
        record.Save();
        saveCpu += ThreadCpuSeconds() - before;
        const std::string text = *engine::Files::ReadAllText(record.fileName());
        before = ThreadCpuSeconds();
        BareSave(bare, text);
        bareCpu += ThreadCpuSeconds() - before;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["save_cpu_us"] = saveCpu / runs * 1e6;
    state.counters["bare_cpu_us"] = bareCpu / runs * 1e6;
    state.counters["x_bare_cpu"] = saveCpu / bareCpu;
}
BENCHMARK(BM_SaveAgainstBareWrite)->Iterations(2000)->Unit(benchmark::kMicrosecond);

struct ProcessTimes {
    double wall = 0;
    double cpu = 0;  // user and system, as the child's rusage tells
};

// Starts the program with its output thrown away and waits for it to end.
ProcessTimes Spawn(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    ProcessTimes times;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        times.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    }
    times.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return times;
}

// The program launched as a phone launches the game (`vorgan start`: content, first scene, consent,
// set-up, loading screen, map) on an existing record, against a process that does nothing, in turns.
void BM_StartUpProcess(benchmark::State& state) {
    const auto folder = bench_support::BenchFolder("startup-process");
    const std::vector<std::string> game{VORGAN_PROGRAM, "start", "--data-dir", folder.string()};
    const std::vector<std::string> nothing{"/bin/true"};
    Spawn(game);  // the record now exists
    ProcessTimes started, idle;
    for (auto _ : state) {
        const ProcessTimes a = Spawn(nothing);
        const ProcessTimes b = Spawn(game);
        idle.wall += a.wall;
        idle.cpu += a.cpu;
        started.wall += b.wall;
        started.cpu += b.cpu;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["start_ms"] = started.wall / runs * 1e3;
    state.counters["noop_ms"] = idle.wall / runs * 1e3;
    state.counters["x_noop_wall"] = started.wall / idle.wall;
    state.counters["x_noop_cpu"] = started.cpu / idle.cpu;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartUpProcess)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
