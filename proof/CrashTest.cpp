// Kills a game that saves in a loop, at random moments and at chosen steps of its saves, and checks
// after every kill that the save record (and the settings) hold a whole save the game made, and that
// the next start reads the folder without complaint.
//   crash_test --kills N [--seed S] [--folder DIR]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>

#include "app/GameSession.h"
#include "engine/core/Debug.h"
#include "engine/platform/Files.h"
#include "proof/SaveReports.h"
#include "proof/SavingChild.h"

namespace {

namespace fs = std::filesystem;
using engine::Files::SaveStep;

// The files a start reads; each must hold what some save of the child left.
const char* const kCheckedFiles[] = {"state.json", "settings.json"};

// A well-formed key, so that the child's videos load; a real deployment's key never reaches a test.
constexpr const char* kTestAdKey = "5c2e8f1a9b3d7e0f4a6c8b2d1e9f7a3c5b0d8e6f4a2c1b9d";

std::optional<std::string> Contents(const fs::path& file) {
    if (!fs::exists(file)) return std::nullopt;
    return engine::Files::ReadAllText(file).value_or("<unreadable>");
}

struct Kill {
    std::optional<proof::StopPoint> stop;  // unset: at a random moment
    double delaySeconds = 0;               // for a random moment
};

std::string Describe(const Kill& kill) {
    if (!kill.stop) return "at " + std::to_string(kill.delaySeconds) + " s";
    const char* steps[] = {"started", "temporary written", "temporary synced",
                           "renamed", "folder syncing",    "finished"};
    return std::string("at save ") + std::to_string(kill.stop->save) + ", " +
           steps[static_cast<int>(kill.stop->step)];
}

Kill ChooseKill(std::mt19937& random) {
    Kill kill;
    if (random() % 2 == 0) {
        const SaveStep steps[] = {SaveStep::TemporaryWritten, SaveStep::TemporarySynced, SaveStep::Renamed,
                                  SaveStep::FolderSyncing};
        kill.stop = proof::StopPoint{steps[random() % 4], static_cast<int>(1 + random() % 3)};
    } else {
        kill.delaySeconds = std::uniform_real_distribution<double>(0.0, 1.0)(random);
    }
    return kill;
}

// Runs a child until the kill, then SIGKILL; returns every byte it reported.
std::string RunAndKill(const fs::path& folder, uint32_t seed, const Kill& kill) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) std::exit(2);
    const pid_t child = ::fork();
    if (child < 0) std::exit(2);
    if (child == 0) {
        ::close(fds[0]);
        proof::RunSavingChild(folder, seed, kill.stop, fds[1]);
    }
    ::close(fds[1]);
    const auto start = std::chrono::steady_clock::now();
    // A stop point is reached within seconds; past this something hangs.
    const double deadline = kill.stop ? 120.0 : kill.delaySeconds;
    std::string reports;
    char buffer[65536];
    for (bool running = true; running;) {
        pollfd readable{fds[0], POLLIN, 0};
        if (::poll(&readable, 1, 2) > 0) {
            const ssize_t count = ::read(fds[0], buffer, sizeof buffer);
            if (count > 0) reports.append(buffer, static_cast<size_t>(count));
        }
        int status = 0;
        const pid_t changed = ::waitpid(child, &status, WNOHANG | WUNTRACED);
        if (changed == child && !WIFSTOPPED(status)) {
            std::cerr << "the saving child ended by itself (status " << status << ")\n";
            std::exit(1);
        }
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (changed == child || elapsed >= deadline) {
            if (kill.stop && changed != child)
                std::cerr << "the child never reached " << Describe(kill) << "\n";
            ::kill(child, SIGKILL);
            running = false;
        }
    }
    ::waitpid(child, nullptr, 0);
    for (ssize_t count; (count = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        reports.append(buffer, static_cast<size_t>(count));
    ::close(fds[0]);
    return reports;
}

// The next start, in a process of its own as a relaunch would be: it must read everything without a
// warning, keep nothing aside as damaged and clear the killed save's temporary file.
int VerifyStart(const fs::path& folder) {
    engine::Debug::SetStderrEnabled(false);
    engine::LogCapture log;
    std::ostringstream errors;
    vorgan::SessionOptions options;
    options.dataFolder = folder;
    auto session = vorgan::GameSession::Open(options, errors);
    if (!session || !session->Launch()) {
        std::cerr << "the next start did not arrive: " << errors.str();
        return 1;
    }
    int problems = 0;
    for (const engine::LogLine& line : log.Lines()) {
        if (line.level == engine::LogLevel::Info) continue;
        std::cerr << "the next start logged: " << engine::ToString(line.level) << " " << line.text << "\n";
        ++problems;
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp-") != std::string::npos || name.find(".damaged-") != std::string::npos) {
            std::cerr << "left in the folder after the next start: " << name << "\n";
            ++problems;
        }
    }
    return problems == 0 ? 0 : 1;
}

// Runs the next start as a fresh process (this program again): a leftover of the killed save counts as
// a leftover only to a process that started after it.
bool NextStartIsClean(const fs::path& folder) {
    const pid_t verifier = ::fork();
    if (verifier == 0) {
        ::execl("/proc/self/exe", "crash_test", "--verify", folder.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int status = 0;
    ::waitpid(verifier, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Kills a saving game again and again and checks that no progress is lost"};
    int kills = 50;
    uint32_t seed = 1;
    fs::path folder;
    fs::path verify;
    app.add_option("--kills", kills, "How many kills")->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "Seed of the kill moments and of the child's play");
    app.add_option("--folder", folder,
                   "Data folder (default: a fresh one under the temporary folder, removed after)");
    app.add_option("--verify", verify, "Start the game once on this folder and check it reads cleanly")
        ->group("");
    CLI11_PARSE(app, argc, argv);
    if (!verify.empty()) return VerifyStart(verify);

    ::setenv("VORGAN_AD_APP_KEY", kTestAdKey, 0);
    const bool ownFolder = folder.empty();
    if (ownFolder) folder = fs::temp_directory_path() / ("vorgan-crash-test-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::mt19937 random(seed);
    int failures = 0;
    int finishedSaves = 0;
    int stopKills = 0;
    for (int n = 1; n <= kills && failures == 0; ++n) {
        const Kill kill = ChooseKill(random);
        proof::AllowedContents allowed;
        for (const char* file : kCheckedFiles) allowed.Begin(file, Contents(folder / file));
        allowed.Apply(RunAndKill(folder, static_cast<uint32_t>(random()), kill));
        finishedSaves += allowed.finishedSaves();
        stopKills += kill.stop.has_value();
        for (const char* file : kCheckedFiles) {
            const std::string problem = allowed.Check(file, Contents(folder / file));
            if (!problem.empty()) {
                std::cerr << "kill " << n << " (" << Describe(kill) << "): " << problem << "\n";
                ++failures;
            }
        }
        if (failures == 0 && !NextStartIsClean(folder)) {
            std::cerr << "kill " << n << " (" << Describe(kill) << "): the next start was not clean\n";
            ++failures;
        }
        if (n % 100 == 0) std::cout << n << " kills, " << finishedSaves << " saves finished\n" << std::flush;
    }
    std::cout << kills << " kills (" << stopKills << " at chosen steps of a save), " << finishedSaves
              << " saves finished in between: " << (failures == 0 ? "no progress lost" : "FAILED") << "\n";
    if (ownFolder && failures == 0) fs::remove_all(folder);
    if (failures > 0) std::cout << "data folder kept: " << folder.string() << "\n";
    return failures == 0 ? 0 : 1;
}
