/*
 * Checks what a launch prints, which scenes it passes through and what it leaves in state.json and
 * analytics.jsonl. Tests start the game one or more times on the same folder, since most of the
 * rules concern how a later launch reads the record of an earlier one. Some write a record by hand
 * first, to reach states that a fresh start does not produce. The same commands also cover showing
 * and resetting the save and validating content.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "e2e/ProgramRun.h"
#include "engine/core/Debug.h"
#include "support/ProgramProcess.h"
#include "support/TestWorld.h"

namespace {

using testing_support::RunVorgan;

// The framework builds a new fixture for each test, so every test starts with its own folder and
// the launches inside one test share it.
class StartTest : public ::testing::Test {
protected:
    std::string DataDir() const { return folder.path().string(); }
    std::filesystem::path State() const { return folder.path() / "state.json"; }
    testing_support::TempFolder folder;
};

TEST_F(StartTest, FirstStartWritesTheRecordAndTheStartEvent) {
    const testing_support::ProgramRun run = RunVorgan({"start", "--data-dir", DataDir()});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("launches counted: 0"), std::string::npos);

    // The ordered type keeps the keys as they stand in the file. Plain json would sort them by
    // name, and the comparison below would no longer check the order in which they were written.
    const auto record = nlohmann::ordered_json::parse(folder.Read("state.json"));
    std::vector<std::string> keys;
    for (const auto& [key, value] : record.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"coinCount", "rageCount", "firebreathCount", "timesLaunched",
                                              "soundMuted", "levelData", "vorganStats", "dailyReward",
                                              "persistentMonsterData", "version_2_0_0", "selectedMonster",
                                              "askedRateUs", "askedRateUsCount", "controls", "reviveCount"}));
    EXPECT_EQ(record["version_2_0_0"], true);
    EXPECT_EQ(record["timesLaunched"], 0);
    // A new record has level 0 open and level 1 locked. The launch flow depends on this: with one
    // open level it goes straight to the harbor.
    EXPECT_EQ(record["levelData"][0]["unlocked"], true);
    EXPECT_EQ(record["levelData"][1]["unlocked"], false);
    EXPECT_EQ(folder.Read("state.json").find(' '), std::string::npos);  // compact

    const std::string analytics = folder.Read("analytics.jsonl");
    // The log holds one JSON object per line, so the first line is cut out before parsing. Without
    // a line break, find gives npos and substr takes the whole text.
    const auto event = nlohmann::json::parse(analytics.substr(0, analytics.find('\n')));
    EXPECT_EQ(event["event"], "game_start");
    EXPECT_EQ(event["params"]["rage_count"], 1);
    EXPECT_EQ(event["params"]["firebreath_count"], 3);
}

TEST_F(StartTest, LaunchFlowAsksForConsentOnceAndSendsReturningPlayersToTheMap) {
    const std::string first = RunVorgan({"start", "--data-dir", DataDir()}).out;
    EXPECT_NE(first.find("scene: Boot\nscene: GDPR\nscene: AdsSetup\nscene: LoadingScene\nscene: Harbor\n"),
              std::string::npos)
        << first;
    // Still one unlocked level: the first level again, without the consent question.
    const std::string second = RunVorgan({"start", "--data-dir", DataDir()}).out;
    // Boot is followed directly by AdsSetup in the searched text, so a GDPR scene between them
    // would break the match.
    EXPECT_NE(second.find("scene: Boot\nscene: AdsSetup\nscene: LoadingScene\nscene: Harbor\n"),
              std::string::npos)
        << second;
    auto record = nlohmann::ordered_json::parse(folder.Read("state.json"));
    // A second open level is what makes the player a returning one, for whom the flow ends at the
    // map.
    record["levelData"][1]["unlocked"] = true;
    // The temporary stream closes at the end of this statement, so the record is fully on disk
    // before the next launch reads it.
    std::ofstream(State()) << record.dump();
    const std::string third = RunVorgan({"start", "--data-dir", DataDir()}).out;
    EXPECT_NE(third.find("scene: LoadingScene\nscene: MenuMap\n"), std::string::npos) << third;
}

TEST_F(StartTest, SecondStartCountsALaunchWithoutBonusOrSave) {
    RunVorgan({"start", "--data-dir", DataDir()});
    const std::string afterFirst = folder.Read("state.json");
    const testing_support::ProgramRun second = RunVorgan({"start", "--data-dir", DataDir()});
    // The first start stored timesLaunched as 0. The second reads that, counts itself and prints
    // 1, while the file stays at 0.
    EXPECT_NE(second.out.find("launches counted: 1"), std::string::npos);
    EXPECT_NE(second.out.find("rads: 0"), std::string::npos);
    EXPECT_EQ(folder.Read("state.json"), afterFirst);  // nothing in start-up saves the count
}

// The program of its own leaves the launched world standing when it ends: what it printed and wrote must
// all be out by then, even into a file, whose output is buffered.
TEST_F(StartTest, TheProgramEndsALaunchWithItsWholeSummaryAndRecordOut) {
    const std::filesystem::path output = folder.path() / "output.txt";
    // The order is fixed: the first pass finds no record and prints 0, the second finds the one
    // just written and prints 1.
    for (const char* launches : {"launches counted: 0", "launches counted: 1"}) {
        const testing_support::ProcessRun run =
            testing_support::RunProcess({"start", "--data-dir", DataDir()}, output);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("scene: Harbor\nvorgan started"), std::string::npos) << run.output;
        // The count is the last line printed. Output lost in a buffer at exit would cut it or its
        // line break off.
        EXPECT_TRUE(run.output.ends_with(std::string(launches) + "\n")) << run.output;
    }
    EXPECT_EQ(nlohmann::ordered_json::parse(folder.Read("state.json"))["version_2_0_0"], true);
    EXPECT_NE(folder.Read("analytics.jsonl").find("\"game_start\""), std::string::npos);
}

TEST_F(StartTest, OlderRecordWithOneLaunchGetsTheBonusOnce) {
    // This record has one launch but no version_2_0_0 key, which marks it as older.
    std::ofstream(State()) << R"({"coinCount":100,"timesLaunched":1})";
    EXPECT_NE(RunVorgan({"start", "--data-dir", DataDir()}).out.find("rads: 5100"), std::string::npos);
    // The bonus is 5000, so 100 becomes 5100. Paid a second time on the saved sum it would show
    // 10100.
    EXPECT_NE(RunVorgan({"start", "--data-dir", DataDir()}).out.find("rads: 5100"), std::string::npos);
}

TEST_F(StartTest, DamagedSavesStartTheGameAndAreKept) {
    // Three kinds of damage: a record cut off in the middle, bytes that are no JSON, and valid
    // JSON with an array where a number belongs.
    const std::string damaged[] = {R"({"coinCount":12,"levelDa)", "\x01\x02 garbage", R"({"coinCount":[1]})"};
    for (const std::string& text : damaged) {
        // A folder per sample, so each kept copy gets the number 1 and no sample sees the record
        // of the one before.
        testing_support::TempFolder own;
        std::ofstream(own.path() / "state.json") << text;
        engine::LogCapture log;
        const testing_support::ProgramRun run = RunVorgan({"start", "--data-dir", own.path().string()});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(log.Contains("Persistent data corrupted"));
        EXPECT_EQ(own.Read("state.damaged-1.json"), text);
        // The game goes on with a new record in place of the damaged one, which stays beside it
        // unchanged.
        EXPECT_EQ(nlohmann::json::parse(own.Read("state.json"))["version_2_0_0"], true);
    }
}

TEST_F(StartTest, SaveShowAndReset) {
    EXPECT_NE(RunVorgan({"save", "show", "--data-dir", DataDir()}).out.find("No save record"),
              std::string::npos);
    RunVorgan({"start", "--data-dir", DataDir()});
    // The space after the colon comes from the printed layout: the file itself is compact.
    EXPECT_NE(RunVorgan({"save", "show", "--data-dir", DataDir()}).out.find("\"coinCount\": 0"),
              std::string::npos);
    const testing_support::ProgramRun reset = RunVorgan({"save", "reset", "--data-dir", DataDir()});
    EXPECT_EQ(reset.exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(State()));
}

TEST_F(StartTest, ValidateReportsTheBundledContentClean) {
    const testing_support::ProgramRun run = RunVorgan({"validate"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("no errors"), std::string::npos);
    // Given a path, validate checks that folder instead of the bundled content, and a folder that
    // does not exist counts as an error.
    EXPECT_EQ(RunVorgan({"validate", (folder.path() / "nothing-here").string()}).exitCode, 1);
}

}  // namespace
