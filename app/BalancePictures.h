#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/BalanceReport.h"

namespace vorgan {

// SVG pictures of a batch: the win rates of each level per mode with their 95 % intervals.
std::string LadderSvg(const std::vector<LevelModeSummary>& summaries,
                      const std::vector<Marnivo::LevelModeEnum>& modes);
// One run second by second: health, score and the crashes of each task type.
std::string TimelineSvg(const RunResult& run);
// One run's city from above, as it stood when the level came in and what was left of it at the end.
std::string CityMapSvg(const RunResult& run);

// ladder.svg (of `summaries`, being Summarise(results)), and timeline.svg and city.svg of the batch's
// first run when the folder holds it with its city. False (logged) when one could not be written.
bool WritePictures(const std::filesystem::path& folder, const BalanceBatch& batch,
                   const std::vector<LevelModeSummary>& summaries, const std::vector<RunResult>& results);

}  // namespace vorgan
