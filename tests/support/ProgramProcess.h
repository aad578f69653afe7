#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/ChildProcess.h"

namespace testing_support {

struct ProcessRun {
    int exitCode = -1;
    std::string output;  // standard output and errors together
};

// Runs a program in a process of its own (the vorgan program by default, whose balance batches start
// the program itself as their workers) and waits for it.
inline ProcessRun RunProcess(const std::vector<std::string>& args, const std::filesystem::path& outputFile,
                             const std::filesystem::path& program = VORGAN_PROGRAM) {
    ProcessRun run;
    std::string error;
    std::optional<vorgan::ChildProcess> process =
        vorgan::ChildProcess::Start(program, args, outputFile, error);
    if (!process) {
        run.output = error;
        return run;
    }
    run.exitCode = process->Wait();
    std::ifstream in(outputFile);
    run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

}  // namespace testing_support
