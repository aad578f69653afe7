#pragma once

namespace vorgan {

struct SessionOptions;
struct WindowOptions;

// The desktop front-end's entry, given only by the program that links it (vorgan-window), so that the
// headless program loads none of the window's libraries when it starts.
using WindowFrontEnd = int (*)(const SessionOptions& session, const WindowOptions& options);

// What `start` does once its summary is out. A program of its own exits there and then, leaving the
// launched world standing, as a phone does when it closes an app: the system takes the memory back in
// one go, and the record was saved as the launch went. A caller that goes on after the command, such as
// a test, has the world torn down.
enum class AfterStart { tearDown, exitProcess };

// The command line: start, play, save, validate. Returns the process exit code. Without a front end,
// a valid `window` command line is handed to vorgan-window beside this program.
int RunProgram(int argc, char** argv, WindowFrontEnd frontEnd = nullptr,
               AfterStart afterStart = AfterStart::tearDown);

}  // namespace vorgan
