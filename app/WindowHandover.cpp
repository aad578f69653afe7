#include "app/WindowHandover.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace vorgan {

int HandOverToWindowProgram(int argc, char** argv) {
    // Found beside this program's own file, never through PATH or the caller's argv[0].
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        std::cerr << "The window program cannot be found: " << error.message() << "\n";
        return 1;
    }
    const std::string program = (self.parent_path() / "vorgan-window").string();
    std::vector<char*> arguments(argv, argv + argc);
    arguments.push_back(nullptr);
    std::cout.flush();
    ::execv(program.c_str(), arguments.data());
    std::cerr << "The window program cannot be started: " << program << ": " << std::strerror(errno) << "\n";
    return 1;
}

}  // namespace vorgan
