#pragma once

namespace vorgan {

// Replaces this process with vorgan-window, the program beside this one that links the desktop
// front-end, on the same command line. Returns only if it could not: the exit code to fail with.
int HandOverToWindowProgram(int argc, char** argv);

}  // namespace vorgan
