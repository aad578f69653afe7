/*
 * Plays small batches of the balance command as real processes and checks the files they leave in
 * a temporary folder. The fixture builds one fixed command line, so batches made at different
 * times, with other job counts or in shards, can be compared run by run. A whole batch often
 * serves as the reference: shards merged together, or a damaged copy played again, must give the
 * same run files and tables. The remaining tests check that a folder holding a different batch is
 * refused and that bad arguments stop the command before it creates any runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ContentFolder.h"
#include "support/ProgramProcess.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing_support::ProcessRun;
using testing_support::QuickLevels;

// A final newline adds no empty line, so "a\nb\n" gives two lines and the counts below are header
// plus rows. Empty lines in the middle are kept. When the last line has no newline, end is npos
// and substr cuts the oversized length down to what is left.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t begin = 0;
    while (begin < text.size()) {
        const size_t end = text.find('\n', begin);
        lines.push_back(text.substr(begin, end - begin));
        begin = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

class BalanceTest : public ::testing::Test {
protected:
    // Levels 0-1 in normal and hard2, seeds 1-2: eight runs.
    ProcessRun Balance(const std::string& out, std::vector<std::string> extra = {}) {
        return Run(BalanceArgs(out, std::move(extra)));
    }
    // Two levels, two modes and two seeds make the eight runs the tests count on, so changing any
    // of these values changes the expected sizes and file names below. Extra options go at the
    // end, and out is a name inside the temporary folder.
    std::vector<std::string> BalanceArgs(const std::string& out, std::vector<std::string> extra) const {
        std::vector<std::string> args{"balance",
                                      "--levels",
                                      "0-1",
                                      "--modes",
                                      "normal,hard2",
                                      "--seeds",
                                      "2",
                                      "--content",
                                      content.path().string(),
                                      "--out",
                                      (folder / out).string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    // The counter gives each run its own output file, so a later run in the same test does not
    // write over the text of an earlier one.
    ProcessRun Run(const std::vector<std::string>& args) {
        return testing_support::RunProcess(args, folder / ("output-" + std::to_string(runs++) + ".txt"));
    }
    std::string Read(const fs::path& file) const { return folder.Read(file); }
    static std::vector<fs::path> RunFiles(const fs::path& batch) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(batch / "runs"))
            files.push_back(entry.path().filename());
        // A directory iterator gives entries in no particular order, so the names are sorted
        // before two batches are compared. They are bare file names, because full paths would
        // differ between batches.
        std::sort(files.begin(), files.end());
        return files;
    }
    // Every run of `a` is in `b`, byte for byte, and the tables agree.
    void ExpectSameRuns(const fs::path& a, const fs::path& b) const {
        // A failed ASSERT leaves just this helper, not the calling test. It stops the loop from
        // reading files that one of the two batches lacks.
        ASSERT_EQ(RunFiles(folder / a), RunFiles(folder / b));
        for (const fs::path& file : RunFiles(folder / a)) {
            SCOPED_TRACE(file.string());
            EXPECT_EQ(Read(a / "runs" / file), Read(b / "runs" / file));
        }
        EXPECT_EQ(Read(a / "runs.csv"), Read(b / "runs.csv"));
        EXPECT_EQ(Read(a / "summary.csv"), Read(b / "summary.csv"));
    }

    QuickLevels content;
    testing_support::TempFolder folder;
    int runs = 0;
};

TEST_F(BalanceTest, ABatchTabulatesEveryLevelAndModeAndDrawsItsPictures) {
    const ProcessRun run = Balance("batch", {"--jobs", "4"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::vector<std::string> summary = Lines(Read("batch/summary.csv"));
    // One header and four rows, a row for each pair of level and mode. The rows go by level first
    // and then by mode in the order given, so row 2 is level 0 in hard2 and row 4 is level 1 in
    // hard2.
    ASSERT_EQ(summary.size(), 5u) << Read("batch/summary.csv");
    // Searching backwards from position 0 can match at the very start only, which makes this a
    // prefix test. It leaves the later columns free to change.
    EXPECT_EQ(summary[0].rfind("level,mode,runs,wins,win_rate,ci_low,ci_high,", 0), 0u) << summary[0];
    EXPECT_EQ(summary[1].rfind("0,normal,2,", 0), 0u);
    EXPECT_EQ(summary[2].rfind("0,hard2,2,", 0), 0u);
    EXPECT_EQ(summary[4].rfind("1,hard2,2,", 0), 0u);
    const std::vector<std::string> runs = Lines(Read("batch/runs.csv"));
    // A header and eight runs, with the seed changing fastest: row 1 is level 0, normal, seed 1,
    // and row 8 is level 1, hard2, seed 2.
    ASSERT_EQ(runs.size(), 9u);
    EXPECT_EQ(runs[1].rfind("0,normal,1,", 0), 0u);
    EXPECT_EQ(runs[8].rfind("1,hard2,2,", 0), 0u);

    const Json json = Json::parse(Read("batch/summary.json"));
    ASSERT_EQ(json["levels"].size(), 4u);
    for (const Json& row : json["levels"]) {
        SCOPED_TRACE(row.dump());
        EXPECT_EQ(row["runs"], 2);
        // The measured win rate has to lie within its own confidence interval, ends included,
        // whatever the two runs of the row came to.
        EXPECT_LE(row["ci95"][0].get<double>(), row["winRate"].get<double>());
        EXPECT_GE(row["ci95"][1].get<double>(), row["winRate"].get<double>());
    }

    // Only the first run of the batch surveys its city, for the map.
    EXPECT_TRUE(Json::parse(Read("batch/runs/level0-normal-seed1.json")).contains("city"));
    EXPECT_FALSE(Json::parse(Read("batch/runs/level1-normal-seed1.json")).contains("city"));
    for (const char* picture : {"ladder.svg", "timeline.svg", "city.svg"}) {
        SCOPED_TRACE(picture);
        EXPECT_EQ(Read(fs::path("batch") / picture).rfind("<svg", 0), 0u);
    }
    EXPECT_NE(Read("batch/city.svg").find("<polygon"), std::string::npos);
    EXPECT_NE(Read("batch/timeline.svg").find("<polyline"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "batch/work")) << "worker folders are removed";
}

TEST_F(BalanceTest, ShardsMergeIntoTheSameRunsAsTheWholeBatch) {
    ASSERT_EQ(Balance("whole", {"--jobs", "4"}).exitCode, 0);
    std::vector<std::string> merge{"balance", "merge", "--out", (folder / "merged").string()};
    // The shards at once, as a scheduler would run them.
    std::vector<vorgan::ChildProcess> shards;
    // These are started without waiting, so they bypass Run and its counter, and each names its
    // output file after its shard. The digit before the slash also names the shard's folder: "1/3"
    // writes to shard1.
    for (const char* shard : {"0/3", "1/3", "2/3"}) {
        const std::string out = std::string("shard") + shard[0];
        std::string error;
        shards.push_back(*vorgan::ChildProcess::Start(VORGAN_PROGRAM, BalanceArgs(out, {"--shard", shard}),
                                                      folder / (out + ".txt"), error));
        merge.push_back((folder / out).string());
    }
    // Each shard has to finish before its folder is looked at or merged.
    for (vorgan::ChildProcess& shard : shards) EXPECT_EQ(shard.Wait(), 0);
    EXPECT_EQ(RunFiles(folder / "shard0").size(), 3u);  // runs 0, 3, 6 of the eight
    EXPECT_FALSE(fs::exists(folder / "shard1/timeline.svg"))
        << "the first run, which it draws, is in shard 0";

    const ProcessRun merged = Run(merge);
    ASSERT_EQ(merged.exitCode, 0) << merged.output;
    ExpectSameRuns("whole", "merged");
    // ExpectSameRuns covers the run files and the two tables but no pictures, so the timeline is
    // compared here.
    EXPECT_EQ(Read("whole/timeline.svg"), Read("merged/timeline.svg"));

    // Without its last shard the merge says what is missing and fails.
    merge.pop_back();
    // Index 3 is the value after --out. A new folder keeps the complete merge from hiding what
    // this one lacks.
    merge[3] = (folder / "partial").string();
    const ProcessRun partial = Run(merge);
    EXPECT_EQ(partial.exitCode, 1);
    EXPECT_NE(partial.output.find("2 runs of the batch are in none of the shards"), std::string::npos)
        << partial.output;
    // Shard 2/3 held runs 2 and 5, so six of the eight remain and the table has seven lines with
    // its header. The merge writes that table even though it exits with 1.
    EXPECT_EQ(Lines(Read("partial/runs.csv")).size(), 7u);
}

TEST_F(BalanceTest, AnInterruptedBatchKeepsItsFinishedRunsAndPlaysTheRest) {
    ASSERT_EQ(Balance("whole", {"--jobs", "4"}).exitCode, 0);
    // The damage is done to a copy, so the untouched batch stays available for the comparison at
    // the end.
    fs::copy(folder / "whole", folder / "resumed", fs::copy_options::recursive);
    // A batch stopped part way: two runs never finished, one worker left its folder, one file is torn.
    fs::remove(folder / "resumed/runs/level1-hard2-seed2.json");
    fs::remove(folder / "resumed/runs/level0-normal-seed1.json");
    fs::create_directories(folder / "resumed/work/level1-hard2-seed2/data");
    folder.Write("resumed/runs/level1-normal-seed2.json", "{\"level\": 1, \"mode\": ");
    // Taken after the copy and before the second run. An unchanged time shows that a finished run
    // was kept and not played again with the same result.
    const auto keptTime = fs::last_write_time(folder / "resumed/runs/level0-hard2-seed1.json");

    const ProcessRun run = Balance("resumed", {"--jobs", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Of eight runs two were removed and one is torn, which leaves five to keep and three to play.
    EXPECT_NE(run.output.find("5 of 8 runs kept from before"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("level1-normal-seed2.json is damaged"), std::string::npos) << run.output;
    EXPECT_EQ(fs::last_write_time(folder / "resumed/runs/level0-hard2-seed1.json"), keptTime);
    ExpectSameRuns("whole", "resumed");
    EXPECT_FALSE(fs::exists(folder / "resumed/work"));
}

TEST_F(BalanceTest, AFolderOfAnotherBatchIsLeftAsItIs) {
    ASSERT_EQ(Balance("batch", {"--jobs", "4"}).exitCode, 0);
    const std::string before = Read("batch/runs.csv");
    const std::vector<std::string> otherLevels{"balance",
                                               "--levels",
                                               "0-0",
                                               "--content",
                                               content.path().string(),
                                               "--out",
                                               (folder / "batch").string()};
    // The first command differs in its levels and leaves modes and seeds to their defaults; the
    // second asks for the same levels, modes and seeds but as a shard. Both must count as another
    // batch.
    for (const std::vector<std::string>& other : {otherLevels, BalanceArgs("batch", {"--shard", "1/2"})}) {
        SCOPED_TRACE(other[2]);
        const ProcessRun run = Run(other);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find("holds another batch"), std::string::npos) << run.output;
    }
    EXPECT_EQ(Read("batch/runs.csv"), before);

    // A merge refuses folders of different batches.
    ASSERT_EQ(Run({"balance", "--levels", "0-0", "--modes", "normal", "--content", content.path().string(),
                   "--out", (folder / "small").string()})
                  .exitCode,
              0);
    const ProcessRun merge = Run({"balance", "merge", "--out", (folder / "m").string(),
                                  (folder / "batch").string(), (folder / "small").string()});
    // The merge reports the mismatch with exit code 1, while playing into a foreign folder ends
    // with 2.
    EXPECT_EQ(merge.exitCode, 1);
    EXPECT_NE(merge.output.find("holds another batch"), std::string::npos) << merge.output;
}

TEST_F(BalanceTest, BadArgumentsAreRefusedBeforeAnyRun) {
    // Shard indices count from 0, so "4/4" is already one past the last valid shard, "3/4".
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"balance", "--levels", "0-99"}, "Level not found: 99"},
        {{"balance", "--levels", "3-1"}, "expected FIRST-LAST"},
        {{"balance", "--levels", "0-1", "--modes", "normal,free"}, "'free' is not a timed mode"},
        {{"balance", "--levels", "0-1", "--modes", "normal,normal"}, "given twice"},
        {{"balance", "--levels", "0-1", "--shard", "4/4"}, "expected I/N"},
        {{"balance", "--levels", "0-1", "--shard", "../1"}, "expected I/N"},
        {{"balance", "--levels", "0-1", "--seeds", "0"}, "seeds"},
        {{"balance"}, "balance needs --levels"},
    };
    for (const auto& row : cases) {
        std::vector<std::string> args = row.args;
        SCOPED_TRACE(args.back());
        // All rows share this folder, so runs started by one wrongly accepted row would also show
        // up in the checks of the rows after it.
        args.insert(args.end(), {"--out", (folder / "refused").string()});
        const ProcessRun run = Run(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find(row.says), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(folder / "refused/runs"));
    }
}

}  // namespace
