/*
 * Runs a balance batch into a folder, or joins the folders of several shards into one. Both paths
 * first claim the target folder through its batch.json, then gather run results and end in
 * WriteOutputs, which makes the tables, the pictures and the closing lines. RunBalance leaves the
 * playing to BalanceRunner, while MergeBalance picks one valid copy of each run from the shards.
 * Incomplete results are still written out, but the exit code then reports failure.
 */
#include "app/BalanceCommand.h"

#include <ostream>

#include "app/BalancePictures.h"
#include "app/BalanceReport.h"
#include "app/BalanceRunner.h"
#include "app/ChildProcess.h"
#include "app/ExitCode.h"
#include "app/GameSession.h"
#include "content/ContentLoader.h"
#include "engine/platform/Files.h"

namespace vorgan {

namespace {

namespace fs = std::filesystem;

// Prints the reason itself for an unreadable or damaged file, so callers just return on none.
std::optional<BalanceBatch> ReadBatch(const fs::path& folder, std::ostream& err) {
    const fs::path file = folder / "batch.json";
    const std::optional<std::string> text = engine::Files::ReadAllText(file);
    if (!text) {
        err << "No batch in " << folder.string() << " (" << file.filename().string() << " cannot be read)\n";
        return std::nullopt;
    }
    std::string error;
    std::optional<BalanceBatch> batch = BalanceBatch::FromJson(*text, error);
    if (!batch) err << file.string() << " is damaged: " << error << "\n";
    return batch;
}

// The folder takes the batch when it is new or holds this very batch (to be resumed).
bool ClaimFolder(const fs::path& folder, const BalanceBatch& batch, std::ostream& err) {
    if (engine::Files::Exists(folder / "batch.json")) {
        const std::optional<BalanceBatch> held = ReadBatch(folder, err);
        if (!held) return false;
        // SameRunsAs ignores the shard, so it is compared separately: a folder holding shard 0/4
        // cannot be resumed as 1/4, which would mix the runs of two parts.
        if (!held->SameRunsAs(batch) || !(held->shard == batch.shard)) {
            err << folder.string() << " holds another batch; give another --out, or the batch it holds:\n"
                << held->ToJson() << "\n";
            return false;
        }
        return true;
    }
    return engine::Files::WriteAllTextAtomic(folder / "batch.json", batch.ToJson() + "\n");
}

void WriteOutputs(const fs::path& folder, const BalanceBatch& batch, const std::vector<RunResult>& results,
                  bool& written, std::ostream& out) {
    const std::vector<LevelModeSummary> summaries = Summarise(results);
    // The pictures are not tried once the report has failed. The win rate line below is printed
    // either way.
    written =
        WriteReport(folder, batch, summaries, results) && WritePictures(folder, batch, summaries, results);
    out << "balance: " << results.size() << " runs; win rate " << LadderOf(batch, results).Describe() << "\n";
    if (written)
        out << "balance: summary.csv, summary.json, runs.csv and pictures in " << folder.string() << "\n";
}

}  // namespace

int RunBalance(const BalanceBatch& batch, int jobs, const fs::path& folder, std::ostream& out,
               std::ostream& err) {
    // Only this local path is resolved; the batch keeps its empty folder, and that is what
    // batch.json records.
    const fs::path contentFolder = batch.contentFolder.empty() ? BundledContentFolder() : batch.contentFolder;
    const Marnivo::ContentLoadResult content = Marnivo::LoadContent(contentFolder);
    if (!content.ok()) {
        for (const Marnivo::ContentError& error : content.errors) err << Marnivo::ToString(error) << "\n";
        return kExitFailed;
    }
    const int levelCount = static_cast<int>(content.content->levels.size());
    // Levels count from 0, so with 10 levels the last may be 9 at most. The check comes before
    // ClaimFolder so that a batch with levels out of range leaves no batch.json behind.
    if (batch.levels.last >= levelCount) {
        err << "Level not found: " << batch.levels.last << " (the catalogue has " << levelCount
            << " levels)\n";
        return kExitUsage;
    }
    if (!ClaimFolder(folder, batch, err)) return kExitUsage;
    const fs::path program = ThisProgram();
    if (program.empty()) {
        err << "balance: cannot find this program to start its workers\n";
        return kExitFailed;
    }
    BalanceRunner runner(batch, folder, program);
    const bool allPlayed = runner.Run(jobs, out);
    bool written = false;
    WriteOutputs(folder, batch, runner.Finished(), written, out);
    if (!allPlayed) err << "balance: some runs failed; run the same command again to play them\n";
    return allPlayed && written ? kExitOk : kExitFailed;
}

// `shards` must hold at least one folder, as the first one's batch becomes the model for the
// whole.
int MergeBalance(const std::vector<fs::path>& shards, const fs::path& folder, std::ostream& out,
                 std::ostream& err) {
    std::vector<BalanceBatch> batches;
    for (const fs::path& shard : shards) {
        std::optional<BalanceBatch> batch = ReadBatch(shard, err);
        if (!batch) return kExitFailed;
        // Comparing with the first batch is enough, since having the same runs is plain equality
        // of the fields.
        if (!batches.empty() && !batch->SameRunsAs(batches.front())) {
            err << shard.string() << " holds another batch than " << shards.front().string() << "\n";
            return kExitFailed;
        }
        batches.push_back(std::move(*batch));
    }
    BalanceBatch whole = batches.front();
    // The default shard is 0 of 1, so the merged folder describes the full batch and the report
    // expects its full number of runs.
    whole.shard = {};
    if (!ClaimFolder(folder, whole, err)) return kExitUsage;

    std::vector<RunResult> results;
    size_t missing = 0;
    // Going by key, not by folder, puts the results in level, mode, seed order, which Summarise
    // needs to form one row per level and mode.
    for (const RunKey& key : whole.AllRuns()) {
        std::optional<std::string> kept;
        for (const fs::path& shard : shards) {
            const fs::path file = RunFile(shard, key);
            if (!engine::Files::Exists(file)) continue;
            const std::optional<std::string> text = engine::Files::ReadAllText(file);
            // FromSummary is skipped when there is no text, so the preset "cannot be read" is then
            // the reason printed. A damaged copy does not rule the run out, because a later shard
            // may hold a good one.
            std::string error = "cannot be read";
            if (!text || !RunResult::FromSummary(key, *text, error)) {
                err << file.string() << " is damaged (" << error << "); left out\n";
            } else if (!kept) {
                kept = text;
            } else if (*kept != *text) {
                err << Describe(key) << " differs between shards; the one of the first shard is kept\n";
            }
        }
        if (!kept) {
            ++missing;
            continue;
        }
        const fs::path target = RunFile(folder, key);
        // A file that already holds this text is not rewritten, so repeating a merge touches only
        // what changed. An unreadable target gives none, which differs from `kept`, and is
        // written.
        if (engine::Files::ReadAllText(target) != kept && !engine::Files::WriteAllTextAtomic(target, *kept))
            return kExitFailed;
        std::string error;
        // This text was parsed with the same key in the loop above, so the optional holds a value.
        results.push_back(*RunResult::FromSummary(key, *kept, error));
    }
    if (missing > 0) err << "balance merge: " << missing << " runs of the batch are in none of the shards\n";
    bool written = false;
    WriteOutputs(folder, whole, results, written, out);
    return missing == 0 && written ? kExitOk : kExitFailed;
}

}  // namespace vorgan
