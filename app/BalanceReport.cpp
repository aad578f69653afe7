/*
 * Reads the JSON summaries of single runs and condenses them into tables. FromSummary turns one
 * text into a RunResult, Summarise folds neighbouring results into one row per level and mode, and
 * LadderOf counts wins per mode across the levels to test whether the win rates fall from mode to
 * mode. WriteReport sets these out as two CSV files and a JSON summary. Summarise relies on
 * results of the same level and mode standing next to each other.
 */
#include "app/BalanceReport.h"

#include <fmt/format.h>
#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/BatchStatistics.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonText.h"

namespace vorgan {

namespace {

using Json = nlohmann::ordered_json;

// An entry that is not a number throws, which FromSummary catches.
std::vector<double> Numbers(const Json& list) {
    std::vector<double> values;
    for (const Json& value : list) values.push_back(value.get<double>());
    return values;
}

// An absent value becomes an empty cell, and null in JsonOf below, so it cannot be mistaken for a
// measured 0.
std::string Cell(const std::optional<double>& value) {
    return value ? fmt::format("{:.2f}", *value) : "";
}

Json JsonOf(const std::optional<double>& value) {
    return value ? Json(*value) : Json(nullptr);
}

}  // namespace

std::optional<RunResult> RunResult::FromSummary(const RunKey& key, std::string_view text,
                                                std::string& error) {
    Json json;
    if (!engine::ParseJson(text, json, error)) return std::nullopt;
    RunResult result;
    result.key = key;
    // `at` throws for a missing key and `get` for a wrong type. Both end in the one handler below,
    // which drops the half-filled result and passes on the reason.
    try {
        // A summary of another run (a file put there by hand) must not be counted as this one.
        if (json.at("level").get<int>() != key.level ||
            json.at("mode").get<std::string>() != Marnivo::ToString(key.mode)) {
            error = "it is the summary of another level or mode";
            return std::nullopt;
        }
        result.end = json.at("end").get<std::string>();
        result.won = json.at("won").get<bool>();
        result.gameTime = json.at("gameTime").get<double>();
        // A true adds 1 to `tasksMet`: [true, false, true] gives 3 tasks, 2 of them met.
        for (const Json& done : json.at("tasksDone")) {
            ++result.tasks;
            result.tasksMet += done.get<bool>();
        }
        // The key itself must be present; null stands for no time and leaves the optional empty.
        if (!json.at("allTasksTime").is_null()) result.allTasksTime = json["allTasksTime"].get<double>();
        // One star for each true entry and one for the enemies: tasks [true, false] with enemies
        // true make 2.
        for (const Json& star : json.at("stars").at("tasks")) result.stars += star.get<bool>();
        result.stars += json["stars"].at("enemies").get<bool>();
        result.reward = json.at("rewardTotal").get<int>();
        result.damageTaken = json.at("damageTaken").get<double>();
        result.score = json.at("score").get<int>();
        result.enemiesDestroyed = json.at("enemiesDestroyed").get<int>();
        result.enemiesCount = json.at("enemiesCount").get<int>();
        result.healthTimeline = Numbers(json.at("healthTimeline"));
        result.scoreTimeline = Numbers(json.at("scoreTimeline"));
        for (const auto& [type, counts] : json.at("crashTimeline").items())
            result.crashTimeline[type] = Numbers(counts);
        // The city may be missing; the list then stays empty and WritePictures draws no map.
        if (json.contains("city")) {
            for (const Json& object : json["city"]) {
                CityFootprint footprint;
                footprint.type = object.at("type").get<std::string>();
                // Four corners of two coordinates each. A shorter list throws and makes the whole
                // summary invalid.
                footprint.corners = object.at("corners").get<std::array<float, 8>>();
                footprint.standingAfter = object.at("standing").get<bool>();
                result.city.push_back(footprint);
            }
        }
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    return result;
}

// Results must come grouped by level and mode, as AllRuns orders them. If a group were split by
// other results, it would give two rows, each with its own averages.
std::vector<LevelModeSummary> Summarise(const std::vector<RunResult>& results) {
    std::vector<LevelModeSummary> summaries;
    size_t begin = 0;
    while (begin < results.size()) {
        // The group is the half-open range from `begin` to `end`. Its first result matches itself,
        // so the loop always moves on and `runs` is at least 1 for the divisions below.
        size_t end = begin;
        while (end < results.size() && results[end].key.level == results[begin].key.level &&
               results[end].key.mode == results[begin].key.mode) {
            ++end;
        }
        LevelModeSummary row;
        row.level = results[begin].key.level;
        row.mode = results[begin].key.mode;
        std::vector<double> allTasksTimes;
        for (size_t i = begin; i < end; ++i) {
            const RunResult& run = results[i];
            ++row.runs;
            row.wins += run.won;
            row.tasks = std::max(row.tasks, run.tasks);
            row.tasksMet += run.tasksMet;
            if (run.allTasksTime) allTasksTimes.push_back(*run.allTasksTime);
            row.stars += run.stars;
            row.reward += run.reward;
            row.damageTaken += run.damageTaken;
        }
        // A double, so that 3 wins in 4 runs give 0.75 and not an integer division. The sums of
        // tasks met, stars, reward and damage turn into means below, while wins stay a count.
        const double n = row.runs;
        row.winRate = row.wins / n;
        const Interval interval = WilsonInterval(row.wins, row.runs);
        row.ciLow = interval.low;
        row.ciHigh = interval.high;
        row.tasksMet /= n;
        row.stars /= n;
        row.reward /= n;
        row.damageTaken /= n;
        // Only runs with a time count here: if 4 of 10 runs have one, the median and percentiles
        // describe those 4, and `allTasksRuns` tells the reader so.
        row.allTasksRuns = static_cast<int>(allTasksTimes.size());
        row.allTasksMedian = Quantile(allTasksTimes, 0.5);
        row.allTasksP10 = Quantile(allTasksTimes, 0.1);
        row.allTasksP90 = Quantile(allTasksTimes, 0.9);
        summaries.push_back(row);
        begin = end;
    }
    return summaries;
}

// True when each mode's win rate is strictly below that of the mode before it. A single mode holds
// trivially, and with several modes one without runs makes it false.
bool ModeLadder::holds() const {
    for (size_t i = 1; i < modes.size(); ++i) {
        // Compared as rates without dividing: wins[i] / runs[i] < wins[i-1] / runs[i-1].
        if (runs[i] == 0 || runs[i - 1] == 0) return false;
        // With 8 wins of 10 and then 6 of 10, 6 * 10 = 60 is below 8 * 10 = 80 and the order
        // holds. Equal rates such as 4 of 8 and 5 of 10 give 40 on both sides and fail. The
        // products are formed in long long because two large counts could exceed an int.
        if (static_cast<long long>(wins[i]) * runs[i - 1] >= static_cast<long long>(wins[i - 1]) * runs[i])
            return false;
    }
    return true;
}

std::string ModeLadder::Describe() const {
    std::string text;
    for (size_t i = 0; i < modes.size(); ++i) {
        // A mode without runs is printed as 0.0 % (0/0) instead of being divided by zero.
        const double rate = runs[i] ? static_cast<double>(wins[i]) / runs[i] : 0;
        text += fmt::format("{}{} {:.1f} % ({}/{})", i ? " > " : "", Marnivo::ToString(modes[i]), 100 * rate,
                            wins[i], runs[i]);
    }
    return text + (holds() ? ": holds" : ": does not hold");
}

// The counts stand at the same positions as the batch's modes and span the levels together, so
// levels with more results weigh more.
ModeLadder LadderOf(const BalanceBatch& batch, const std::vector<RunResult>& results) {
    ModeLadder ladder;
    ladder.modes = batch.modes;
    ladder.runs.assign(batch.modes.size(), 0);
    ladder.wins.assign(batch.modes.size(), 0);
    for (const RunResult& run : results) {
        const size_t i = static_cast<size_t>(std::find(batch.modes.begin(), batch.modes.end(), run.key.mode) -
                                             batch.modes.begin());
        if (i == batch.modes.size()) continue;
        ++ladder.runs[i];
        ladder.wins[i] += run.won;
    }
    return ladder;
}

bool WriteReport(const std::filesystem::path& folder, const BalanceBatch& batch,
                 const std::vector<LevelModeSummary>& summaries, const std::vector<RunResult>& results) {
    std::string summaryCsv =
        "level,mode,runs,wins,win_rate,ci_low,ci_high,tasks,tasks_met,all_tasks_runs,all_tasks_time_median,"
        "all_tasks_time_p10,all_tasks_time_p90,stars,reward,damage_taken\n";
    Json rows = Json::array();
    for (const LevelModeSummary& row : summaries) {
        summaryCsv +=
            fmt::format("{},{},{},{},{:.4f},{:.4f},{:.4f},{},{:.2f},{},{},{},{},{:.2f},{:.1f},{:.1f}\n",
                        row.level, Marnivo::ToString(row.mode), row.runs, row.wins, row.winRate, row.ciLow,
                        row.ciHigh, row.tasks, row.tasksMet, row.allTasksRuns, Cell(row.allTasksMedian),
                        Cell(row.allTasksP10), Cell(row.allTasksP90), row.stars, row.reward, row.damageTaken);
        // Nested lists whose entries are pairs starting with a text become JSON objects; the two
        // plain numbers of "ci95" become an array.
        rows.push_back({{"level", row.level},
                        {"mode", Marnivo::ToString(row.mode)},
                        {"runs", row.runs},
                        {"wins", row.wins},
                        {"winRate", row.winRate},
                        {"ci95", {row.ciLow, row.ciHigh}},
                        {"tasks", row.tasks},
                        {"tasksMet", row.tasksMet},
                        {"allTasksRuns", row.allTasksRuns},
                        {"allTasksTime",
                         {{"median", JsonOf(row.allTasksMedian)},
                          {"p10", JsonOf(row.allTasksP10)},
                          {"p90", JsonOf(row.allTasksP90)}}},
                        {"stars", row.stars},
                        {"reward", row.reward},
                        {"damageTaken", row.damageTaken}});
    }
    std::string runsCsv =
        "level,mode,seed,end,won,game_time,tasks,tasks_met,all_tasks_time,stars,reward,damage_taken,score,"
        "enemies_destroyed,enemies_count\n";
    for (const RunResult& run : results) {
        runsCsv +=
            fmt::format("{},{},{},{},{},{:.3f},{},{},{},{},{},{:.1f},{},{},{}\n", run.key.level,
                        Marnivo::ToString(run.key.mode), run.key.seed, run.end, run.won ? 1 : 0, run.gameTime,
                        run.tasks, run.tasksMet, Cell(run.allTasksTime), run.stars, run.reward,
                        run.damageTaken, run.score, run.enemiesDestroyed, run.enemiesCount);
    }
    const ModeLadder ladder = LadderOf(batch, results);
    Json summary;
    // Parsed back so that the batch is embedded as an object and not as a quoted text.
    summary["batch"] = Json::parse(batch.ToJson());
    summary["runs"] = results.size();
    // Counts this shard's runs, not the whole batch, so a value above "runs" shows that results
    // are missing.
    summary["expectedRuns"] = batch.ShardRuns().size();
    summary["ladder"] = {{"text", ladder.Describe()}, {"holds", ladder.holds()}};
    summary["levels"] = rows;
    // The chain stops at the first file that cannot be written, and summary.json comes last.
    return engine::Files::WriteAllTextAtomic(folder / "summary.csv", summaryCsv) &&
           engine::Files::WriteAllTextAtomic(folder / "runs.csv", runsCsv) &&
           engine::Files::WriteAllTextAtomic(folder / "summary.json", summary.dump(2) + "\n");
}

}  // namespace vorgan
