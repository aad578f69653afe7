/*
 * Defines which runs a balance batch consists of and how the batch is written down. Level range,
 * modes and seed count expand into an ordered list of run keys, and a shard is a stride through
 * that list, so separate processes agree on their parts without talking to each other. ToJson and
 * FromJson carry the description through batch.json, with FromJson checking ranges and passing
 * mode names through ParseModes. RunFile then gives each key its place in a batch folder.
 */
#include "app/BalanceBatch.h"

#include <fmt/format.h>
#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/WholeNumber.h"
#include "engine/platform/JsonText.h"

namespace vorgan {

namespace {

// The largest seed count FromJson accepts; its error message quotes it too.
constexpr int kMaxSeeds = 1000000;

}  // namespace

std::optional<Shard> ParseShard(std::string_view text) {
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::optional<int> index = WholeNumber(text.substr(0, slash));
    const std::optional<int> count = WholeNumber(text.substr(slash + 1));
    // The index counts from 0, so "3/4" is the last of four parts and "4/4" is refused. A count
    // below 1 is refused because ShardRuns steps by it.
    if (!index || !count || *count < 1 || *index < 0 || *index >= *count) return std::nullopt;
    return Shard{*index, *count};
}

std::optional<std::vector<Marnivo::LevelModeEnum>> ParseModes(std::string_view text, std::string& error) {
    std::vector<Marnivo::LevelModeEnum> modes;
    size_t begin = 0;
    // The `<=` lets the piece after the last comma be looked at even when it is empty, so
    // "normal," goes on to look up an empty name. For the last piece `comma` is clamped to the
    // text's size: "normal" gives comma 6, then begin 7, which ends the loop.
    while (begin <= text.size()) {
        const size_t comma = std::min(text.find(',', begin), text.size());
        const std::string_view name = text.substr(begin, comma - begin);
        const std::optional<Marnivo::LevelModeEnum> mode = Marnivo::LevelModeFromString(name);
        if (!mode || *mode == Marnivo::LevelModeEnum::free) {
            error = fmt::format("'{}' is not a timed mode (normal, hard1, hard2)", name);
            return std::nullopt;
        }
        // A repeated mode would put equal keys into AllRuns, and these share one run file.
        if (std::find(modes.begin(), modes.end(), *mode) != modes.end()) {
            error = fmt::format("mode '{}' is given twice", name);
            return std::nullopt;
        }
        modes.push_back(*mode);
        begin = comma + 1;
    }
    return modes;
}

// ShardRuns and the grouping of results by level and mode build on this order. Levels 0 to 1, two
// modes and 3 seeds give 12 runs, the first three being level 0 in the first mode with seeds 1, 2
// and 3.
std::vector<RunKey> BalanceBatch::AllRuns() const {
    std::vector<RunKey> runs;
    for (int level = levels.first; level <= levels.last; ++level) {
        for (const Marnivo::LevelModeEnum mode : modes) {
            for (int seed = 1; seed <= seeds; ++seed)
                runs.push_back({level, mode, static_cast<uint32_t>(seed)});
        }
    }
    return runs;
}

// Needs at least one mode; FromJson refuses an empty list.
RunKey BalanceBatch::FirstRun() const {
    return {levels.first, modes.front(), 1};
}

std::vector<RunKey> BalanceBatch::ShardRuns() const {
    const std::vector<RunKey> all = AllRuns();
    std::vector<RunKey> mine;
    // Of 10 runs, shard 1/4 takes positions 1, 5 and 9, and shard 3/4 takes 3 and 7. The shards do
    // not overlap, together they cover the batch, and their sizes differ by one run at most.
    for (size_t i = static_cast<size_t>(shard.index); i < all.size(); i += static_cast<size_t>(shard.count))
        mine.push_back(all[i]);
    return mine;
}

// The order of the modes counts as well, since it sets the order of the runs. The shard is left
// out so that parts of one batch compare equal.
bool BalanceBatch::SameRunsAs(const BalanceBatch& other) const {
    return levels.first == other.levels.first && levels.last == other.levels.last && modes == other.modes &&
           seeds == other.seeds && contentFolder == other.contentFolder;
}

std::string BalanceBatch::ToJson() const {
    nlohmann::ordered_json json;
    json["levels"] = {levels.first, levels.last};
    json["modes"] = nlohmann::ordered_json::array();
    for (const Marnivo::LevelModeEnum mode : modes) json["modes"].push_back(Marnivo::ToString(mode));
    json["seeds"] = seeds;
    json["content"] = contentFolder.string();
    json["shard"] = {shard.index, shard.count};
    return json.dump(2);
}

std::optional<BalanceBatch> BalanceBatch::FromJson(std::string_view text, std::string& error) {
    nlohmann::ordered_json json;
    if (!engine::ParseJson(text, json, error)) return std::nullopt;
    // Gives none for a document that is not an object, so the function returns at the `levels`
    // check before the lookups further down.
    auto pair = [&](const char* key) -> std::optional<std::pair<int, int>> {
        if (!json.is_object() || !json.contains(key) || !json[key].is_array() || json[key].size() != 2)
            return std::nullopt;
        const std::optional<int32_t> a = engine::Int32Of(json[key][0]), b = engine::Int32Of(json[key][1]);
        if (!a || !b) return std::nullopt;
        return std::pair<int, int>{*a, *b};
    };
    const auto levels = pair("levels");
    const auto shard = pair("shard");
    if (!levels || levels->first < 0 || levels->second < levels->first) {
        error = "levels: expected [first, last]";
        return std::nullopt;
    }
    if (!shard || shard->second < 1 || shard->first < 0 || shard->first >= shard->second) {
        error = "shard: expected [index, count] with 0 <= index < count";
        return std::nullopt;
    }
    const std::optional<int32_t> seeds =
        json.contains("seeds") ? engine::Int32Of(json["seeds"]) : std::nullopt;
    if (!seeds || *seeds < 1 || *seeds > kMaxSeeds) {
        error = fmt::format("seeds: expected a count from 1 to {}", kMaxSeeds);
        return std::nullopt;
    }
    if (!json.contains("modes") || !json["modes"].is_array() || json["modes"].empty() ||
        !json.contains("content") || !json["content"].is_string()) {
        error = "modes and content: expected a list of modes and the content folder";
        return std::nullopt;
    }
    // The names are joined into the form ParseModes takes, such as "normal,hard1", so its rules on
    // timed modes and duplicates hold here too.
    std::string names;
    for (const auto& mode : json["modes"]) {
        if (!mode.is_string()) {
            error = "modes: expected names";
            return std::nullopt;
        }
        names += (names.empty() ? "" : ",") + mode.get<std::string>();
    }
    std::optional<std::vector<Marnivo::LevelModeEnum>> modes = ParseModes(names, error);
    if (!modes) return std::nullopt;
    BalanceBatch batch;
    batch.levels = {levels->first, levels->second};
    batch.modes = std::move(*modes);
    batch.seeds = *seeds;
    batch.contentFolder = json["content"].get<std::string>();
    batch.shard = {shard->first, shard->second};
    return batch;
}

// The shard is not part of the name, so a run has the same file name in a shard's folder and in
// the merged one.
std::filesystem::path RunFile(const std::filesystem::path& batchFolder, const RunKey& key) {
    return batchFolder / "runs" /
           fmt::format("level{}-{}-seed{}.json", key.level, Marnivo::ToString(key.mode), key.seed);
}

std::string Describe(const RunKey& key) {
    return fmt::format("level {} {} seed {}", key.level, Marnivo::ToString(key.mode), key.seed);
}

}  // namespace vorgan
