#pragma once

#include <sys/types.h>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vorgan {

// A program started with its own arguments (never through a shell), its output and errors going to
// one file. Destroying a process that has not been waited for kills it, so none outlives its batch.
class ChildProcess {
public:
    // Null, with the reason in `error`, when it could not be started.
    static std::optional<ChildProcess> Start(const std::filesystem::path& program,
                                             const std::vector<std::string>& args,
                                             const std::filesystem::path& output, std::string& error);
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // Its exit code once it has ended (128 + the signal that ended it), none while it runs.
    std::optional<int> Poll();
    int Wait();

private:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    std::optional<int> Reap(int options);
    void Kill();

    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

// This very program, to start its own workers with.
std::filesystem::path ThisProgram();

}  // namespace vorgan
