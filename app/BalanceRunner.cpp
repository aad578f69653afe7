/*
 * Plays the runs of one shard as child processes and gathers their results. Run first takes over
 * the results already in the folder, then one polling loop on the calling thread keeps up to
 * `jobs` children going: `start` launches a run in its own work folder, and `finish` turns its
 * exit into a kept result or a logged failure. Both lambdas and the loop share the counters,
 * `running` and the `results` slots. A summary moves to runs/ only after it has been parsed, which
 * is what lets a later call trust ReadRun to tell played from unplayed.
 */
#include "app/BalanceRunner.h"

#include <fmt/format.h>
#include <chrono>
#include <deque>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/ChildProcess.h"
#include "app/ExitCode.h"
#include "engine/platform/Files.h"

namespace vorgan {

namespace {

namespace fs = std::filesystem;

// Exit codes of `vorgan play` after which its summary is the run's result: done, not ended within
// its time limit, or ended but not saved (the save is no part of a balance run).
bool PlayedToTheEnd(int exitCode) {
    return exitCode == kExitOk || exitCode == kExitFailed || exitCode == kExitNotSaved;
}

// Keeps a sliding window while reading: with a count of 5, a file of 7 lines loses its first two.
// A file that cannot be read gives an empty string, so a failure report still goes out without its
// log.
std::string LastLines(const fs::path& file, size_t count) {
    const std::string text = engine::Files::ReadAllText(file).value_or("");
    std::istringstream lines(text);
    std::deque<std::string> last;
    for (std::string line; std::getline(lines, line);) {
        last.push_back(line);
        if (last.size() > count) last.pop_front();
    }
    std::string joined;
    for (const std::string& line : last) joined += "    " + line + "\n";
    return joined;
}

// A started run. The index leads back to its slot in `results`, since children end in no fixed
// order.
struct RunningRun {
    size_t index;  // in the shard's runs
    RunKey key;
    fs::path work;
    ChildProcess process;
};

}  // namespace

// A file that does not exist is the ordinary case of a run not played yet and returns none without
// a log line; an unreadable or rejected file is logged.
std::optional<RunResult> ReadRun(const fs::path& batchFolder, const RunKey& key, std::ostream& log) {
    const fs::path file = RunFile(batchFolder, key);
    if (!engine::Files::Exists(file)) return std::nullopt;
    // Stands when the read itself fails, because FromSummary is then not called to give its own
    // reason.
    std::string error = "cannot be read";
    const std::optional<std::string> text = engine::Files::ReadAllText(file);
    std::optional<RunResult> result = text ? RunResult::FromSummary(key, *text, error) : std::nullopt;
    if (!result)
        log << file.string() << " is damaged (" << error << "); " << Describe(key)
            << " counts as not played\n";
    return result;
}

BalanceRunner::BalanceRunner(BalanceBatch batch, fs::path folder, fs::path program)
    : program_(std::move(program)), batch_(std::move(batch)), folder_(std::move(folder)) {}

bool BalanceRunner::Run(int jobs, std::ostream& out) {
    const std::vector<RunKey> runs = batch_.ShardRuns();
    // One slot per run at the same index, so the results come out in batch order whichever child
    // ends first.
    std::vector<std::optional<RunResult>> results(runs.size());
    std::vector<size_t> pending;
    for (size_t i = 0; i < runs.size(); ++i) {
        results[i] = ReadRun(folder_, runs[i], out);
        if (!results[i]) pending.push_back(i);
    }
    // Moves the results out of their slots, so it has to be the last use of `results` on each way
    // out of Run. Clearing first keeps a second call from adding to the first one's list.
    auto keepFinished = [&] {
        finished_.clear();
        for (std::optional<RunResult>& result : results) {
            if (result) finished_.push_back(std::move(*result));
        }
    };
    if (pending.size() < runs.size())
        out << "balance: " << runs.size() - pending.size() << " of " << runs.size()
            << " runs kept from before\n";
    std::error_code ec;
    fs::create_directories(folder_ / "runs", ec);
    if (ec) {
        out << "balance: cannot create " << (folder_ / "runs").string() << ": " << ec.message() << "\n";
        keepFinished();
        return false;
    }
    // The first run of the whole batch draws the pictures, so it also surveys its city.
    const RunKey pictureRun = batch_.FirstRun();
    // One clock for the whole call: the wall seconds printed with a run count from here, not from
    // that run's own start.
    const auto started = std::chrono::steady_clock::now();
    std::vector<RunningRun> running;
    // `done` counts children that ended, `failed` also those that could not be started, so the
    // printed [done/pending] stays short of its total after a failed start.
    size_t next = 0, done = 0, failed = 0;

    auto start = [&](size_t index) {
        const RunKey& key = runs[index];
        const fs::path work = folder_ / "work" / RunFile(folder_, key).stem();
        // Without this an old summary.json could be read as the new run's result, and an old data
        // folder would carry its save into the run.
        fs::remove_all(work, ec);  // left by an interrupted batch
        fs::create_directories(work / "data", ec);
        std::vector<std::string> args{"play",
                                      "--level",
                                      std::to_string(key.level),
                                      "--mode",
                                      Marnivo::ToString(key.mode),
                                      "--seed",
                                      std::to_string(key.seed),
                                      "--data-dir",
                                      (work / "data").string(),
                                      "--summary",
                                      (work / "summary.json").string(),
                                      "--quiet"};
        if (!batch_.contentFolder.empty()) {
            args.push_back("--content");
            args.push_back(batch_.contentFolder.string());
        }
        if (key == pictureRun) args.push_back("--city-map");
        std::string error;
        std::optional<ChildProcess> process = ChildProcess::Start(program_, args, work / "log.txt", error);
        if (!process) {
            out << "balance: " << Describe(key) << ": " << error << "\n";
            // The run never enters `running` and is not tried again in this call; its empty slot
            // leaves it pending for the next one.
            ++failed;
            return;
        }
        running.push_back({index, key, work, std::move(*process)});
    };

    auto finish = [&](const RunningRun& run, int exitCode) {
        ++done;
        // The reason for the worst case, a bad exit code; the checks below replace it when they
        // find a more exact one.
        std::string error = fmt::format("the worker ended with exit code {}", exitCode);
        std::optional<RunResult> result;
        if (PlayedToTheEnd(exitCode)) {
            const std::optional<std::string> text = engine::Files::ReadAllText(run.work / "summary.json");
            result = text ? RunResult::FromSummary(run.key, *text, error) : std::nullopt;
            if (!text) error = "the worker wrote no summary";
            // Such a summary parses well but holds no played level, so keeping it would count as a
            // run.
            if (result && result->end == "not started") {
                error = "the level could not be started";
                result.reset();
            }
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (result) {
            // The rename comes before the work folder is removed, as the summary still lies in
            // that folder. If it fails, the run counts as failed and the folder stays.
            fs::rename(run.work / "summary.json", RunFile(folder_, run.key), ec);
            if (!ec) {
                fs::remove_all(run.work, ec);
                out << fmt::format("[{}/{}] {}: {} after {:.0f} s of game time ({:.1f} s wall)\n", done,
                                   pending.size(), Describe(run.key), result->end, result->gameTime, wall);
                // Moved only after the line above has printed from it.
                results[run.index] = std::move(result);
                return;
            }
            error = "cannot keep its result: " + ec.message();
        }
        // Nothing is stored in runs/ here, so the next call plays the run again and `start` then
        // clears this log.
        ++failed;
        out << fmt::format("[{}/{}] {}: failed, {}; its log, {}:\n{}", done, pending.size(),
                           Describe(run.key), error, (run.work / "log.txt").string(),
                           LastLines(run.work / "log.txt", 5));
    };

    // Fills the free places, polls each child once, and repeats until nothing is waiting or
    // running. It needs `jobs` to be at least 1, or no run would ever start.
    while (next < pending.size() || !running.empty()) {
        while (static_cast<int>(running.size()) < jobs && next < pending.size()) start(pending[next++]);
        bool anyEnded = false;
        for (size_t i = 0; i < running.size();) {
            if (const std::optional<int> exitCode = running[i].process.Poll()) {
                finish(running[i], *exitCode);
                // The next child slides into place i, so i moves on only in the other branch.
                running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
                anyEnded = true;
            } else {
                ++i;
            }
        }
        // Sleeps only when no child ended, so that a freed place is filled again at once.
        if (!anyEnded) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    fs::remove(folder_ / "work", ec);  // only when empty: failed runs keep their logs there
    keepFinished();
    return failed == 0;
}

}  // namespace vorgan
