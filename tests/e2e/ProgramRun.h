#pragma once

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"

namespace testing_support {

struct ProgramRun {
    int exitCode = 0;
    std::string out;
};

// Runs the program as the command line would, returning its exit code and what it printed.
inline ProgramRun RunVorgan(std::vector<std::string> args) {
    args.insert(args.begin(), "vorgan");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    std::stringstream captured;
    std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
    ProgramRun run;
    run.exitCode = vorgan::RunProgram(static_cast<int>(argv.size()), argv.data());
    std::cout.rdbuf(old);
    run.out = captured.str();
    return run;
}

}  // namespace testing_support
