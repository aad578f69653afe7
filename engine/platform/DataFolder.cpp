/*
 * Chooses the data folder from the environment without touching the disk, and creates a folder on
 * request.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Debug.h"

namespace engine {

namespace fs = std::filesystem;

fs::path DefaultDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An empty value is not absolute either, so it falls through to HOME.
    if (dataHome != nullptr && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / "vorgan";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / "vorgan";
    return fs::path(".") / "vorgan-data";
}

bool EnsureFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A path that is something other than a folder, or cannot be examined, is reported as
    // not_a_directory.
    if (!ec && !fs::is_directory(folder, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        Debug::LogError("Could not create folder " + folder.string() + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace engine
