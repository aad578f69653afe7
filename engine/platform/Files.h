#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Whole-file access for the game's data folder (save record, settings, analytics, reports).
namespace engine::Files {

bool Exists(const std::filesystem::path& path);

// The whole file as bytes; nullopt when it cannot be opened or read. Logs nothing: callers know what
// a missing file means to them.
std::optional<std::string> ReadAllText(const std::filesystem::path& path);

// Replaces the file so that a crash or power loss leaves either the old or the new text, never a torn
// mix: writes a temporary file beside it, syncs it, renames it over the target and syncs the folder.
// Creates the folder if missing. On failure logs one error line and returns false; the old file is
// untouched unless only the final folder sync failed (then the new text is in place but may not
// survive a power loss).
bool WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text);

// The moments of WriteAllTextAtomic at which the crash test stops a saving process.
enum class SaveStep {
    Started,           // nothing written yet
    TemporaryWritten,  // the temporary file holds the text, not yet synced
    TemporarySynced,   // synced and closed, not yet renamed
    Renamed,           // in place, the folder not yet opened for its sync
    FolderSyncing,     // the folder is open, its sync comes next
    Finished,          // the save is complete
};
using SaveObserver = void (*)(SaveStep step, const std::filesystem::path& path, std::string_view text);
// Only the crash test sets one; the game runs without (null), at the cost of one check per step.
void SetSaveObserver(SaveObserver observer);

// True when the file no longer exists afterwards (also when it never did).
bool Delete(const std::filesystem::path& path);

// Renames whatever stands at the path beside itself as "<stem>.<tag>-<N><ext>" with the first free N
// (1, 2, ...), so that a damaged file can be looked at later. Needs no read access, so it also keeps a
// file that cannot be opened; never replaces anything. Returns the new path, nullopt (logged) on failure.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view tag);

// Removes what WriteAllTextAtomic leaves behind when the process dies mid-save: files in `folder` whose
// names have exactly the form of its temporary files and that were last written before this process
// started (newer ones may belong to a save in progress). Returns how many were removed.
int RemoveLeftoverTemporaries(const std::filesystem::path& folder);

}  // namespace engine::Files
