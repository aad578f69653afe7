#pragma once

namespace vorgan {

struct SessionOptions;
struct WindowOptions;

// The desktop front-end's entry, given only by the program that links it (vorgan-window), so that the
// headless program loads none of the window's libraries when it starts.
using WindowFrontEnd = int (*)(const SessionOptions& session, const WindowOptions& options);

// The command line: start, play, save, validate. Returns the process exit code. Without a front end,
// a valid `window` command line is handed to vorgan-window beside this program.
int RunProgram(int argc, char** argv, WindowFrontEnd frontEnd = nullptr);

}  // namespace vorgan
