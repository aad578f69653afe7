#pragma once

#include <filesystem>
#include <vector>

#include "content/ContentLoader.h"

namespace Marnivo {

// Reads and checks lootboxes.json into content.lootboxes. The drop places are checked against the
// levels of levels.json, which must be read first.
void ReadLootboxesFile(const std::filesystem::path& folder, std::vector<ContentError>& errors,
                       GameContent& content);

}  // namespace Marnivo
