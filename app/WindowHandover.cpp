/*
 * Swaps the running process image for its sibling program through execv, so code after that call
 * runs only when it failed.
 */
#include "app/WindowHandover.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/ChildProcess.h"
#include "app/ExitCode.h"

namespace vorgan {

int HandOverToWindowProgram(int argc, char** argv) {
    // Found beside this program's own file, never through PATH or the caller's argv[0].
    const std::filesystem::path self = ThisProgram();
    if (self.empty()) {
        std::cerr << "The window program cannot be found: this program's own file cannot be read\n";
        return kExitFailed;
    }
    const std::string program = (self.parent_path() / "vorgan-window").string();
    std::vector<char*> arguments(argv, argv + argc);
    // execv needs the argument array to end in a null pointer.
    arguments.push_back(nullptr);
    // A successful exec discards this process's memory, so text still buffered in cout would be
    // lost.
    std::cout.flush();
    ::execv(program.c_str(), arguments.data());
    std::cerr << "The window program cannot be started: " << program << ": " << std::strerror(errno) << "\n";
    return kExitFailed;
}

}  // namespace vorgan
