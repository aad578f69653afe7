#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/LevelSequence.h"
#include "game/core/LevelModeEnum.h"

namespace vorgan {

// One level run of a batch; its result depends on these three alone.
struct RunKey {
    int level = 0;
    Marnivo::LevelModeEnum mode = Marnivo::LevelModeEnum::normal;
    uint32_t seed = 1;

    bool operator==(const RunKey&) const = default;
};

// Part `index` (from 0) of `count` equal parts of a batch.
struct Shard {
    int index = 0;
    int count = 1;

    bool operator==(const Shard&) const = default;
};

// "2/4": the third of four parts; none for anything else.
std::optional<Shard> ParseShard(std::string_view text);

// Every level of the range in every mode, with seeds 1 to `seeds`.
struct BalanceBatch {
    LevelRange levels;
    std::vector<Marnivo::LevelModeEnum> modes;
    int seeds = 1;
    std::filesystem::path contentFolder;  // empty: the bundled content
    Shard shard;

    // In order of level, mode as given, seed; the whole batch whatever the shard.
    std::vector<RunKey> AllRuns() const;
    // The first of AllRuns.
    RunKey FirstRun() const;
    // This shard's runs: every `count`-th run of the whole batch, so that each shard gets every level.
    std::vector<RunKey> ShardRuns() const;
    // The same runs, whichever shard of them this is.
    bool SameRunsAs(const BalanceBatch& other) const;

    std::string ToJson() const;
    // Of a batch.json; none, with the reason in `error`, for a damaged one.
    static std::optional<BalanceBatch> FromJson(std::string_view text, std::string& error);
};

// "normal,hard1": timed modes, each once; none, with the reason in `error`, otherwise.
std::optional<std::vector<Marnivo::LevelModeEnum>> ParseModes(std::string_view text, std::string& error);

// The run's file in a batch folder, named from its key alone.
std::filesystem::path RunFile(const std::filesystem::path& batchFolder, const RunKey& key);
std::string Describe(const RunKey& key);

}  // namespace vorgan
