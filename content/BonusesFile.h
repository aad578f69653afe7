#pragma once

#include <filesystem>
#include <vector>

#include "content/ContentLoader.h"

namespace Marnivo {

// Reads and checks bonuses.json into content.bonuses.
void ReadBonusesFile(const std::filesystem::path& folder, std::vector<ContentError>& errors,
                     GameContent& content);

}  // namespace Marnivo
