#pragma once

#include <unistd.h>
#include <filesystem>
#include <ostream>
#include <string>

namespace bench_support {

// A fresh folder for one benchmark's data.
inline std::filesystem::path BenchFolder(const char* name) {
    auto folder = std::filesystem::temp_directory_path() /
                  (std::string("vorgan-bench-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Swallows what a run prints: the printing is not what is measured.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

}  // namespace bench_support
