#pragma once

namespace vorgan {

// The command line: start, play, save, validate. Returns the process exit code.
int RunProgram(int argc, char** argv);

}  // namespace vorgan
