#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"

namespace fuzzing {

// The readers under test take files, so every input is written as one file into a folder of this
// process's own (in memory where the system has /dev/shm), emptied before each input: files a reader
// moves aside must not pile up from one input to the next.
class FuzzScratch {
public:
    FuzzScratch() {
        engine::Debug::SetStderrEnabled(false);  // damaged inputs are the point; their log lines are noise
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        folder_ = base / ("vorgan-fuzz-" + std::to_string(::getpid()));
    }
    ~FuzzScratch() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // Empties the folder and writes the input as `name` (which may name a subfolder).
    std::filesystem::path Write(const std::string& name, std::string_view bytes) {
        std::filesystem::remove_all(folder_);
        const std::filesystem::path file = folder_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A property of the reader does not hold: stop as a crash does, so that the input is kept.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "property failed: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzzing
