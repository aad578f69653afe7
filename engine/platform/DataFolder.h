#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps its save record, settings and analytics: $XDG_DATA_HOME/vorgan when that is set
// and absolute, otherwise $HOME/.local/share/vorgan, otherwise ./vorgan-data.
std::filesystem::path DefaultDataFolder();

// Creates the folder with its parents; logs an error and returns false when it cannot be a folder.
bool EnsureFolder(const std::filesystem::path& folder);

}  // namespace engine
