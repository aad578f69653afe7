#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/BalanceBatch.h"
#include "app/CitySurvey.h"

namespace vorgan {

// What a batch keeps of one level run, read back from the run's summary.
struct RunResult {
    RunKey key;
    std::string end;
    bool won = false;
    double gameTime = 0;
    int tasks = 0, tasksMet = 0;
    std::optional<double> allTasksTime;
    int stars = 0;
    int reward = 0;
    double damageTaken = 0;
    int score = 0;
    int enemiesDestroyed = 0, enemiesCount = 0;
    std::vector<double> healthTimeline;
    std::vector<double> scoreTimeline;
    std::map<std::string, std::vector<double>> crashTimeline;
    std::vector<CityFootprint> city;

    // None, with the reason in `error`, for a summary that is damaged or not of a level run.
    static std::optional<RunResult> FromSummary(const RunKey& key, std::string_view text, std::string& error);
};

// One level in one mode over its seeds.
struct LevelModeSummary {
    int level = 0;
    Marnivo::LevelModeEnum mode = Marnivo::LevelModeEnum::normal;
    int runs = 0, wins = 0;
    double winRate = 0, ciLow = 0, ciHigh = 1;
    int tasks = 0;
    double tasksMet = 0;  // per run
    int allTasksRuns = 0;
    std::optional<double> allTasksMedian, allTasksP10, allTasksP90;
    double stars = 0, reward = 0, damageTaken = 0;  // per run
};

// Results in batch order, grouped by level and mode.
std::vector<LevelModeSummary> Summarise(const std::vector<RunResult>& results);

// Each mode's wins over the whole batch, in the batch's mode order, and whether each is strictly
// below the one before it.
struct ModeLadder {
    std::vector<Marnivo::LevelModeEnum> modes;
    std::vector<int> runs, wins;
    bool holds() const;
    std::string Describe() const;
};
ModeLadder LadderOf(const BalanceBatch& batch, const std::vector<RunResult>& results);

// summary.csv, summary.json and runs.csv in `folder`, `summaries` being Summarise(results); false
// (logged) when one could not be written.
bool WriteReport(const std::filesystem::path& folder, const BalanceBatch& batch,
                 const std::vector<LevelModeSummary>& summaries, const std::vector<RunResult>& results);

}  // namespace vorgan
