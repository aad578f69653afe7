#pragma once

#include <filesystem>
#include <vector>

#include "content/ContentLoader.h"

namespace Marnivo {

// Reads and checks city.json into content.city. Level names, the levels' targets and sound names are
// checked against levels.json and sounds.json when those read without errors.
void ReadCityFile(const std::filesystem::path& folder, std::vector<ContentError>& errors,
                  GameContent& content);

}  // namespace Marnivo
