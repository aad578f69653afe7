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
    std::string err;
};

// Runs the program as the command line would, returning its exit code and what it printed; with a
// front end, as the window program would.
inline ProgramRun RunVorgan(std::vector<std::string> args, vorgan::WindowFrontEnd frontEnd = nullptr) {
    args.insert(args.begin(), "vorgan");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    std::stringstream captured;
    std::stringstream capturedErrors;
    std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
    std::streambuf* oldErrors = std::cerr.rdbuf(capturedErrors.rdbuf());
    ProgramRun run;
    run.exitCode = vorgan::RunProgram(static_cast<int>(argv.size()), argv.data(), frontEnd);
    std::cout.rdbuf(old);
    std::cerr.rdbuf(oldErrors);
    run.out = captured.str();
    run.err = capturedErrors.str();
    return run;
}

}  // namespace testing_support
