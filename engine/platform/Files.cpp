/*
 * Reads, replaces, renames and cleans up whole files, mostly through direct system calls. A save
 * passes from a uniquely named temporary file through fsync and rename to a sync of the folder,
 * telling an optional observer about each step it reaches. The system-call helpers return 0 or an
 * errno, which the public functions turn into a result and, for changes to files, an error line.
 * The cleanup recognises leftovers by the name that TemporaryPathFor builds, so the two must
 * change together.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <signal.h>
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
    // A write may take only part of the text, so the loop drops what was taken and goes on with
    // the rest.
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

std::atomic<SaveObserver> saveObserver{nullptr};

void Observe(SaveStep step, const fs::path& path, std::string_view text) {
    // Relaxed order is enough for the pointer itself; data an observer uses needs its own
    // ordering.
    const SaveObserver observer = saveObserver.load(std::memory_order_relaxed);
    if (observer) observer(step, path, text);
}

// Syncing a file does not cover its entry in the folder, so a rename is sure to survive a power
// loss only after this. The path and text are passed on to the observer.
int SyncFolder(const fs::path& folder, const fs::path& path, std::string_view text) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    Observe(SaveStep::FolderSyncing, path, text);
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

constexpr std::string_view kTemporaryMarker = ".tmp-";

// Taken when the program loads, before any save of this process can have begun.
const fs::file_time_type processStart = fs::file_time_type::clock::now();

// "<name>.tmp-<pid>-<counter>": unique within the process too, in case two threads save the same file.
fs::path TemporaryPathFor(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    fs::path temporary = path;
    temporary += std::string(kTemporaryMarker) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return temporary;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A temporary file of a process that died mid-save: its exact name form, and no living writer (another
// game on the same folder may be saving right now).
bool IsLeftoverTemporaryName(std::string_view name) {
    // The last marker counts, as the saved file's own name may contain one too. A name that starts
    // with the marker has no target name before it.
    const size_t marker = name.rfind(kTemporaryMarker);
    if (marker == std::string_view::npos || marker == 0) return false;
    const std::string_view numbers = name.substr(marker + kTemporaryMarker.size());
    const size_t dash = numbers.find('-');
    // "save.json.tmp-412-0" passes with pid 412, while a second dash fails the digit test. At most
    // nine digits keep stol from overflowing and the value within a 32-bit pid_t.
    if (dash == std::string_view::npos || !AllDigits(numbers.substr(0, dash)) ||
        !AllDigits(numbers.substr(dash + 1)) || dash > 9)
        return false;
    const auto pid = static_cast<pid_t>(std::stol(std::string(numbers.substr(0, dash))));
    // Signal 0 delivers nothing and only asks whether the process exists; EPERM means it does but
    // belongs to someone else. If the pid has been reused, the file is kept for now.
    const bool writerAlive = ::kill(pid, 0) == 0 || errno == EPERM;  // this process included
    return !writerAlive;
}

// "save.json" with tag "bad" and number 2 becomes "save.bad-2.json" in the same folder.
fs::path KeptName(const fs::path& file, std::string_view tag, int n) {
    return file.parent_path() / (file.stem().string() + "." + std::string(tag) + "-" + std::to_string(n) +
                                 file.extension().string());
}

// Returns 0 or the errno of the failure; EEXIST when `to` is taken.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two mean that the flag is not supported. Other errors, EEXIST among them, are final
    // answers.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without no-replace renames: check, then rename (a race only with ourselves).
    if (Exists(to)) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Creates the temporary file of a save holding text; returns 0 or the errno of the failure (the file is
// then removed).
int WriteTemporaryFile(const fs::path& temporary, const fs::path& path, std::string_view text) {
    // O_TRUNC matters when an earlier process with the same pid left a file of this name.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int error = WriteAll(fd, text);
    if (error == 0) Observe(SaveStep::TemporaryWritten, path, text);
    // Must succeed before the caller renames, or a power loss could leave the final name on a file
    // whose text never reached the disk.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    // Closes whatever happened before, but keeps the first error.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) ::unlink(temporary.c_str());
    return error;
}

// Returns 0 or the errno of the failure.
int ReadFile(const fs::path& path, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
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
    // With an error code, exists returns false instead of throwing, so a path that cannot be
    // examined counts as absent.
    return fs::exists(path, ec);
}

std::optional<std::string> ReadAllText(const fs::path& path) {
    std::string text;
    // A read that fails midway may have filled part of the text, which is dropped here.
    if (ReadFile(path, text) != 0) return std::nullopt;
    return text;
}

void SetSaveObserver(SaveObserver observer) {
    saveObserver.store(observer, std::memory_order_relaxed);
}

bool WriteAllTextAtomic(const fs::path& path, std::string_view text) {
    Observe(SaveStep::Started, path, text);
    // A bare file name has no parent, and an empty path could be neither created nor opened for
    // the sync.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Debug::LogError("Could not write file " + path.string() + ": " + ec.message());
        return false;
    }

    const fs::path temporary = TemporaryPathFor(path);
    if (const int error = WriteTemporaryFile(temporary, path, text)) {
        LogFailure("Could not write file", path, error);
        return false;
    }
    Observe(SaveStep::TemporarySynced, path, text);
    // Both names are in one folder, so the rename stays within a file system and replaces the
    // target in one step.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // Saved first, because unlink may overwrite errno.
        const int error = errno;
        ::unlink(temporary.c_str());
        LogFailure("Could not write file", path, error);
        return false;
    }
    Observe(SaveStep::Renamed, path, text);
    if (const int error = SyncFolder(folder, path, text)) {
        LogFailure("Could not sync the folder of file", path, error);
        return false;
    }
    Observe(SaveStep::Finished, path, text);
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

std::optional<fs::path> MoveAside(const fs::path& file, std::string_view tag) {
    for (int n = 1;; ++n) {
        const fs::path aside = KeptName(file, tag, n);
        const int error = RenameNoReplace(file, aside);
        if (error == 0) return aside;
        // Only a taken name moves on to the next number; any other error, such as a missing
        // source, ends the loop.
        if (error != EEXIST) {
            LogFailure("Could not move aside file", file, error);
            return std::nullopt;
        }
    }
}

int RemoveLeftoverTemporaries(const fs::path& folder) {
    int removed = 0;
    std::error_code walking;
    // A folder that cannot be opened gives no entries and a result of 0. Errors on single entries
    // go to a separate code, so they do not end the walk.
    for (fs::directory_iterator it(folder, walking), end; !walking && it != end; it.increment(walking)) {
        std::error_code ec;
        if (!IsLeftoverTemporaryName(it->path().filename().string()) || !it->is_regular_file(ec)) continue;
        const fs::file_time_type written = it->last_write_time(ec);
        // A file whose time cannot be read is kept, and one that something else removed first is
        // not counted.
        if (!ec && written < processStart && fs::remove(it->path(), ec)) ++removed;
    }
    if (removed > 0)
        Debug::Log("Removed " + std::to_string(removed) +
                   " leftover temporary file(s) of interrupted saves from " + folder.string());
    return removed;
}

}  // namespace engine::Files
