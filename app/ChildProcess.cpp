/*
 * Starts a program with posix_spawn and owns the resulting process id until its exit code has been
 * collected. Poll and Wait both go through Reap, which stores the code, so later calls answer from
 * memory. Destruction and move assignment go through Kill, which ends a child that is still
 * uncollected.
 */
#include "app/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

extern char** environ;

namespace vorgan {

std::optional<ChildProcess> ChildProcess::Start(const std::filesystem::path& program,
                                                const std::vector<std::string>& args,
                                                const std::filesystem::path& output, std::string& error) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), args.begin(), args.end());
    // These pointers reach into `words`, which must not change or go away before the spawn; the
    // null entry ends the list.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Actions run in the order added, so output is already the file when errors are pointed at it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int result = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (result != 0) {
        error = "cannot start " + program.string() + ": " + std::strerror(result);
        return std::nullopt;
    }
    return ChildProcess(pid);
}

// The source is left with -1, so its destructor cannot kill the child that moved here.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), exitCode_(other.exitCode_) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        Kill();
        pid_ = std::exchange(other.pid_, -1);
        exitCode_ = other.exitCode_;
    }
    return *this;
}

ChildProcess::~ChildProcess() {
    Kill();
}

void ChildProcess::Kill() {
    if (pid_ > 0 && !exitCode_) {
        ::kill(pid_, SIGKILL);
        // Waiting after the kill collects the child, which would otherwise remain as a zombie.
        Reap(0);
    }
}

std::optional<int> ChildProcess::Reap(int options) {
    // After collection the system may give the same id to another process, so it must not be
    // waited on or signalled again.
    if (exitCode_ || pid_ <= 0) return exitCode_;
    int status = 0;
    pid_t done = -1;
    do {
        done = ::waitpid(pid_, &status, options);
    } while (done < 0 && errno == EINTR);
    if (done == 0) return std::nullopt;  // still running
    // A child ended by SIGKILL (9) yields 137; 127 stands for a wait that failed.
    exitCode_ = done < 0 ? 127 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return exitCode_;
}

std::optional<int> ChildProcess::Poll() {
    return Reap(WNOHANG);
}

int ChildProcess::Wait() {
    return Reap(0).value_or(127);
}

std::filesystem::path ThisProgram() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

}  // namespace vorgan
