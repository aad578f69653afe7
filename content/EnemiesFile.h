#pragma once

#include <filesystem>
#include <vector>

#include "content/ContentLoader.h"

namespace Marnivo {

// Reads and checks enemies.json into content.enemies.
void ReadEnemiesFile(const std::filesystem::path& folder, std::vector<ContentError>& errors,
                     GameContent& content);

}  // namespace Marnivo
