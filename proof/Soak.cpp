// Plays many levels with random levels, modes, records, input and ad behaviour, checking the game's
// invariants every frame.
//   soak --runs N [--seed S] [--jobs J] [--leave-after SECONDS] [--timeout SECONDS] [--verbose]
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <vector>

#include "engine/core/Debug.h"
#include "proof/SoakRun.h"

namespace {

// A key of the well-formed kind, new for every soak, so that no output can hold it by chance.
std::string FreshAdKey(uint32_t seed) {
    std::mt19937 random(seed ^ 0x5eed5eedu);
    std::string key;
    for (int i = 0; i < 48; ++i) key += "0123456789abcdef"[random() % 16];
    return key;
}

// One run in a process of its own, so that a game that never ends (a window that waits for ever with
// the game time stopped) is stopped after `timeout` seconds and reported, not waited for. Prints the
// run when `verbose`, its violations always; true when it passed.
bool RunOne(uint32_t seed, const std::string& adKey, double leaveAfter, int timeout, bool verbose) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        const proof::SoakResult result = proof::RunSoak(seed, adKey, leaveAfter);
        std::string report;
        if (verbose || !result.violations.empty())
            report = (result.violations.empty() ? "" : "FAILED ") + result.description + ", " +
                     std::to_string(result.frames) + " frames\n";
        for (const std::string& violation : result.violations) report += "  " + violation + "\n";
        if (!report.empty() && ::write(fds[1], report.data(), report.size()) < 0) std::_Exit(2);
        std::_Exit(result.violations.empty() ? 0 : 1);
    }
    ::close(fds[1]);
    std::string report;
    bool hung = false;
    for (int waited = 0;; ++waited) {
        pollfd readable{fds[0], POLLIN, 0};
        if (::poll(&readable, 1, 1000) > 0) {
            char buffer[4096];
            const ssize_t count = ::read(fds[0], buffer, sizeof buffer);
            if (count <= 0) break;  // the run is over
            report.append(buffer, static_cast<size_t>(count));
        } else if (waited >= timeout) {
            ::kill(child, SIGKILL);
            hung = true;
            break;
        }
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (hung)
        report += "FAILED seed " + std::to_string(seed) + ": still playing after " + std::to_string(timeout) +
                  " s\n";
    std::fputs(report.c_str(), stdout);
    std::fflush(stdout);
    return !hung && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs first, first + step, ... below runs; returns how many failed.
int RunShare(int first, int step, int runs, uint32_t seed, const std::string& adKey, double leaveAfter,
             int timeout, bool verbose) {
    int failed = 0;
    for (int run = first; run < runs; run += step)
        failed += !RunOne(seed + static_cast<uint32_t>(run), adKey, leaveAfter, timeout, verbose);
    return failed;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays random levels and checks the game's invariants every frame"};
    int runs = 20;
    uint32_t seed = 1;
    int jobs = 1;
    app.add_option("--runs", runs, "How many level runs")->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "Seed of the first run; run i uses seed + i");
    app.add_option("--jobs", jobs, "Processes playing at once")->check(CLI::Range(1, 64));
    double leaveAfter = 900;
    app.add_option("--leave-after", leaveAfter,
                   "Seconds within which a scripted player leaves by the pause menu")
        ->check(CLI::PositiveNumber);
    int timeout = 300;
    app.add_option("--timeout", timeout, "Seconds of real time after which a run counts as hung")
        ->check(CLI::PositiveNumber);
    bool verbose = false;
    app.add_flag("--verbose", verbose, "Print every run");
    CLI11_PARSE(app, argc, argv);

    engine::Debug::SetStderrEnabled(false);  // every line is still seen by the run's own capture
    const std::string adKey = FreshAdKey(seed);
    ::setenv("VORGAN_AD_APP_KEY", adKey.c_str(), 1);
    std::vector<pid_t> workers;
    for (int job = 0; job < jobs; ++job) {
        const pid_t worker = ::fork();
        if (worker == 0)
            std::_Exit(RunShare(job, jobs, runs, seed, adKey, leaveAfter, timeout, verbose) == 0 ? 0 : 1);
        workers.push_back(worker);
    }
    bool allPassed = true;
    for (const pid_t worker : workers) {
        int status = 0;
        ::waitpid(worker, &status, 0);
        allPassed = allPassed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    std::cout << runs << " level runs from seed " << seed << ": "
              << (allPassed ? "every invariant held in every frame" : "FAILED") << "\n";
    return allPassed ? 0 : 1;
}
