/*
 * Measures how fast whole levels run under the bot. RunBench checks the CSV file, the content and
 * the level range before anything is played, then sends each level and seed through PlayOnce
 * twice, plain and then profiled. PlayLevel reports each frame to a FrameRecorder, which takes the
 * differences in wall time, CPU time and engine profile; LevelFigures adds these up per level, and
 * Print sets the two kinds of run side by side. That comparison rests on both runs of a seed
 * playing the same frames.
 */
#include "app/BenchCommand.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <vector>

#include "app/BatchStatistics.h"
#include "app/LevelRun.h"
#include "content/CityLayout.h"
#include "content/ContentLoader.h"
#include "engine/core/FrameProfile.h"

namespace vorgan {

namespace {

// CPU time of the whole process over its threads, so a frame's CPU time can exceed its wall time.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The peak since the process started: it never falls, so a later level's figure includes what
// earlier levels needed.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The frames of the levels in play: their wall and CPU time and the engine's figures for them.
class FrameRecorder final : public PlayWatch {
public:
    // Where the profiled run's frames go, one line each.
    struct Csv {
        // Null when no lines are wanted; the stream belongs to RunBench.
        std::ofstream* file = nullptr;
        int level = 0;
        int seed = 0;
    };

    FrameRecorder(engine::Runtime& runtime, Csv csv) : runtime_(runtime), csv_(csv) {}

    // The wall clock is read last here and first in FrameEnded, which keeps the cost of the other
    // readings out of the frame's wall time.
    void FrameBegins() override {
        before_ = runtime_.profile();
        cpuBefore_ = CpuSeconds();
        wallBefore_ = std::chrono::steady_clock::now();
    }

    void FrameEnded() override {
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore_).count();
        cpu += CpuSeconds() - cpuBefore_;
        // The runtime's profile is a running total, so the frame's own share is the difference
        // from the copy taken at its start.
        const engine::FrameProfile frame = runtime_.profile() - before_;
        total += frame;
        // Added before the CSV line is written, which uses the new size as the frame number,
        // counting from 1.
        frameSeconds.push_back(wall);
        // Passes contain the hooks and hooks contain the queries, so each column subtracts the
        // part nested in it: passes 5, hooks 3 and queries 1 are written as 2, 2 and 1. The order
        // of the columns has to match the header written in RunBench.
        if (csv_.file) {
            *csv_.file << csv_.level << ',' << csv_.seed << ',' << frameSeconds.size() << ',' << wall * 1e3
                       << ',' << frame.physicsSteps << ',' << frame.physicsEngine * 1e6 << ','
                       << frame.poseSync * 1e6 << ',' << frame.contacts * 1e6 << ','
                       << (frame.passes - frame.hooks) * 1e6 << ',' << (frame.hooks - frame.queries) * 1e6
                       << ',' << frame.queries * 1e6 << '\n';
        }
    }

    std::vector<double> frameSeconds;
    double cpu = 0;
    engine::FrameProfile total;

private:
    engine::Runtime& runtime_;
    Csv csv_;
    engine::FrameProfile before_;
    double cpuBefore_ = 0;
    std::chrono::steady_clock::time_point wallBefore_;
};

// One level's runs over every seed, added up: the plain runs give the frame times and rates, the
// profiled runs (the same frames again) the split, since timing every hook slows the frames down.
struct LevelFigures {
    std::vector<double> frameSeconds;
    double cpu = 0;
    double gameTime = 0;
    engine::FrameProfile split;
    double splitWall = 0;
    int buildings = 0;

    void AddPlain(const FrameRecorder& run, double runGameTime) {
        frameSeconds.insert(frameSeconds.end(), run.frameSeconds.begin(), run.frameSeconds.end());
        cpu += run.cpu;
        gameTime += runGameTime;
    }

    // Takes no game time or CPU time, as the rates must not include the cost of profiling.
    void AddProfiled(const FrameRecorder& run) {
        for (double seconds : run.frameSeconds) splitWall += seconds;
        split += run.total;
    }

    double wall() const {
        double sum = 0;
        for (double seconds : frameSeconds) sum += seconds;
        return sum;
    }
};

// Needs at least one plain frame, since the fastest and slowest are dereferenced; PlayOnce fails a
// run without frames before it gets here.
void Print(std::ostream& out, int level, const BenchOptions& options, const LevelFigures& figures) {
    const double wall = figures.wall();
    const auto frames = static_cast<double>(figures.frameSeconds.size());
    const auto [fastest, slowest] =
        std::minmax_element(figures.frameSeconds.begin(), figures.frameSeconds.end());
    const engine::FrameProfile& t = figures.split;
    // At least 1, so a level without physics steps does not divide by zero.
    const double steps = static_cast<double>(std::max<int64_t>(1, t.physicsSteps));
    // Hooks and queries are not subtracted, being already inside the passes. With 10 s of wall
    // time, 4 in the engine, 1 in pose sync, 1 in contacts and 3 in passes, the rest is 1.
    const double rest = figures.splitWall - t.physicsEngine - t.poseSync - t.contacts - t.passes;
    // The steps come from the profiled runs, yet they also divide the plain wall time for the
    // "unprofiled" figure.
    auto perStep = [&](double seconds) { return seconds / steps * 1e6; };
    out << std::fixed << std::setprecision(3) << "level " << level << " " << Marnivo::ToString(options.mode)
        << ", " << options.seeds << " seed(s), " << figures.buildings
        << " buildings: " << figures.frameSeconds.size() << " frames in play, " << t.physicsSteps
        << " physics steps\n"
        << "  ms per frame: avg " << wall / frames * 1e3 << ", min " << *fastest * 1e3 << ", max "
        << *slowest * 1e3 << "\n"
        << std::setprecision(1) << "  us per physics step (profiled): physics engine "
        << perStep(t.physicsEngine) << ", pose sync " << perStep(t.poseSync) << ", contacts and events "
        << perStep(t.contacts) << ", frame passes " << perStep(t.passes - t.hooks) << ", game hooks "
        << perStep(t.hooks - t.queries) << ", physics queries " << perStep(t.queries)
        << ", rest of the frame " << perStep(rest) << "; unprofiled " << wall / steps * 1e6 << "\n"
        << std::setprecision(0) << "  game s per wall s " << figures.gameTime / wall << ", per CPU s "
        << figures.gameTime / figures.cpu << "; peak memory " << PeakMegabytes() << " MB\n";
}

// One whole level on a fresh data folder; false if it never came into play.
bool PlayOnce(const SessionOptions& session, int level, Marnivo::LevelModeEnum mode, FrameRecorder::Csv csv,
              bool profiled, LevelFigures& figures, std::ostream& errors) {
    // Clears what an earlier run left, so no saved progress reaches this one.
    std::filesystem::remove_all(session.dataFolder);
    auto game = GameSession::Open(session, errors);
    if (!game) return false;
    FrameRecorder recorder(game->runtime(), csv);
    // Set on the opened game before the level starts, so the whole run is either profiled or not.
    game->runtime().profile().enabled = profiled;
    PlayOptions play;
    play.level = level;
    play.mode = mode;
    play.watch = &recorder;
    // A stream without a buffer discards what the level prints.
    std::ostream quiet(nullptr);
    const PlayOutcome outcome = PlayLevel(*game, play, quiet);
    std::filesystem::remove_all(session.dataFolder);
    // A level that started but gave no frame is refused too, as it would leave Print nothing to
    // measure.
    if (!outcome.started || recorder.frameSeconds.empty()) {
        errors << "level " << level << " could not be started\n";
        return false;
    }
    if (profiled)
        figures.AddProfiled(recorder);
    else
        figures.AddPlain(recorder, outcome.gameTime);
    return true;
}

}  // namespace

bool RunBench(const SessionOptions& session, const BenchOptions& options, std::ostream& out,
              std::ostream& errors) {
    std::ofstream csv;
    if (!options.csvFile.empty()) {
        csv.open(options.csvFile);
        if (!csv) {
            errors << "Cannot write " << options.csvFile.string() << "\n";
            return false;
        }
        csv << "level,seed,frame,ms,physics_steps,physics_engine_us,pose_sync_us,contacts_us,frame_passes_us,"
               "game_hooks_us,queries_us\n";
    }
    const std::filesystem::path contentFolder =
        session.contentFolder.empty() ? BundledContentFolder() : session.contentFolder;
    // Loaded here to check the range and plan the cities; each game is opened separately in
    // PlayOnce.
    const Marnivo::ContentLoadResult loaded = Marnivo::LoadContent(contentFolder);
    if (!loaded.ok()) {
        for (const Marnivo::ContentError& error : loaded.errors) errors << Marnivo::ToString(error) << "\n";
        return false;
    }
    const Marnivo::GameContent& content = *loaded.content;
    // Checking both ends is enough, as the levels between them lie in the catalogue too.
    for (const int level : {options.levels.first, options.levels.last}) {
        if (level < 0 || level >= static_cast<int>(content.levels.size())) {
            errors << "Level not found: " << level << " (the catalogue has " << content.levels.size()
                   << " levels)\n";
            return false;
        }
    }
    // The process id keeps benches running side by side out of each other's data.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vorgan-bench-" + std::to_string(::getpid()));
    std::vector<double> rates;
    for (int level = options.levels.first; level <= options.levels.last; ++level) {
        LevelFigures figures;
        const size_t ownBuildings =
            Marnivo::PlanCity(content.city, content.levels[level], std::nullopt).buildings.size();
        // Rounded to the nearest and never below 1: 25 buildings at scale 0.5 give 13, at scale
        // 0.01 they give 1.
        figures.buildings = std::max(1, static_cast<int>(std::lround(options.cityScale * ownBuildings)));
        for (int seed = 1; seed <= options.seeds; ++seed) {
            SessionOptions each = session;
            each.dataFolder = folder;
            each.seed = static_cast<uint32_t>(seed);
            each.scenes.autopilot = true;
            // At scale 1 the session's own setting stays untouched.
            if (options.cityScale != 1) each.scenes.buildingCount = figures.buildings;
            const FrameRecorder::Csv lines{csv.is_open() ? &csv : nullptr, level, seed};
            // Only the profiled run gets the CSV, because the split columns have no timings in a
            // plain one. The first failure ends the whole bench.
            if (!PlayOnce(each, level, options.mode, {}, false, figures, errors) ||
                !PlayOnce(each, level, options.mode, lines, true, figures, errors))
                return false;
        }
        Print(out, level, options, figures);
        rates.push_back(figures.gameTime / figures.wall());
    }
    // The middle level by speed: rates of 10, 20 and 40 give 20. The fixed notation is still set
    // on the stream from Print.
    out << std::setprecision(0) << "median level: " << *Quantile(rates, 0.5) << "x real time\n";
    return true;
}

}  // namespace vorgan
