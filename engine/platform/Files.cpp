#include "engine/platform/Files.h"

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "engine/core/Debug.h"

namespace engine::Files {

namespace fs = std::filesystem;

namespace {

std::string Reason(int error) {
    return std::generic_category().message(error);
}

void LogFailure(std::string_view what, const fs::path& path, int error) {
    Debug::LogError(std::string(what) + " " + path.string() + ": " + Reason(error));
}

// Returns 0 or the errno of the failure.
int WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

int SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// Unique within the process too, in case two threads save the same file.
fs::path TemporaryPathFor(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    fs::path temporary = path;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return temporary;
}

// Creates a new file holding text; returns 0 or the errno of the failure (the file is then removed).
int WriteNewFile(const fs::path& path, std::string_view text, int extraFlags) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | extraFlags, 0666);
    if (fd < 0)
        return errno;
    int error = WriteAll(fd, text);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        ::unlink(path.c_str());
    return error;
}

// Returns 0 or the errno of the failure.
int ReadFile(const fs::path& path, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            return error;
        }
        text.append(buffer, static_cast<size_t>(count));
    }
    ::close(fd);
    return 0;
}

}  // namespace

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::optional<std::string> ReadAllText(const fs::path& path) {
    std::string text;
    if (ReadFile(path, text) != 0)
        return std::nullopt;
    return text;
}

bool WriteAllTextAtomic(const fs::path& path, std::string_view text) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Debug::LogError("Could not write file " + path.string() + ": " + ec.message());
        return false;
    }

    const fs::path temporary = TemporaryPathFor(path);
    if (const int error = WriteNewFile(temporary, text, O_TRUNC)) {
        LogFailure("Could not write file", path, error);
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        LogFailure("Could not write file", path, error);
        return false;
    }
    if (const int error = SyncFolder(folder)) {
        LogFailure("Could not sync the folder of file", path, error);
        return false;
    }
    return true;
}

bool Delete(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) {
        Debug::LogError("Could not delete file " + path.string() + ": " + ec.message());
        return false;
    }
    return !Exists(path);
}

std::optional<fs::path> KeepCopy(const fs::path& file, std::string_view tag) {
    std::string text;
    if (const int error = ReadFile(file, text)) {
        LogFailure("Could not read file to keep a copy of", file, error);
        return std::nullopt;
    }
    const std::string prefix = file.stem().string() + "." + std::string(tag) + "-";
    for (int n = 1;; ++n) {
        const fs::path copy = file.parent_path() / (prefix + std::to_string(n) + file.extension().string());
        // O_EXCL makes "first free name" and "never overwrite" one step.
        const int error = WriteNewFile(copy, text, O_EXCL);
        if (error == 0)
            return copy;
        if (error != EEXIST) {
            LogFailure("Could not keep a copy of file", file, error);
            return std::nullopt;
        }
    }
}

}  // namespace engine::Files
