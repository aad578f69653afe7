// Plays many levels with random levels, modes, records, input and ad behaviour, checking the game's
// invariants every frame.
//   soak --runs N [--seed S] [--jobs J] [--verbose]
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

// Runs first, first + step, ... below runs; returns how many failed.
int RunShare(int first, int step, int runs, uint32_t seed, const std::string& adKey, bool verbose) {
    int failed = 0;
    for (int run = first; run < runs; run += step) {
        const proof::SoakResult result = proof::RunSoak(seed + static_cast<uint32_t>(run), adKey);
        if (verbose) std::printf("%s, %d frames\n", result.description.c_str(), result.frames);
        if (result.violations.empty()) continue;
        ++failed;
        std::string report = "FAILED " + result.description + "\n";
        for (const std::string& violation : result.violations) report += "  " + violation + "\n";
        std::fputs(report.c_str(), stdout);
        std::fflush(stdout);
    }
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
    bool verbose = false;
    app.add_flag("--verbose", verbose, "Print every run");
    CLI11_PARSE(app, argc, argv);

    engine::Debug::SetStderrEnabled(false);  // every line is still seen by the run's own capture
    const std::string adKey = FreshAdKey(seed);
    ::setenv("VORGAN_AD_APP_KEY", adKey.c_str(), 1);
    std::vector<pid_t> workers;
    for (int job = 0; job < jobs; ++job) {
        const pid_t worker = ::fork();
        if (worker == 0) std::_Exit(RunShare(job, jobs, runs, seed, adKey, verbose) == 0 ? 0 : 1);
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
