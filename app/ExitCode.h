#pragma once

namespace vorgan {

// The program's exit codes, the window's and a balance worker's alike.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNotSaved = 3;  // played to the end, but a save of the run failed

}  // namespace vorgan
