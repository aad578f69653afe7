/*
 * Plays levels to their end and checks that three accounts agree: the summary the play command
 * writes, the save record and the analytics events. The fixture sends all of them to one temporary
 * folder, where the summary is read back after each run. Single levels, a row of levels, and a
 * tripled reward with the way out to the map are each followed into the record. The last test
 * checks that impossible level choices are refused before a record exists.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "e2e/StarCount.h"
#include "support/ContentFolder.h"
#include "support/TempFolder.h"

namespace {

using testing_support::RunVorgan;
using testing_support::StarCount;
using Json = nlohmann::json;

// The quick game with an easy first level, whose countdown waits for its tasks.
struct EasyFirstLevel : testing_support::QuickLevels {
    EasyFirstLevel() {
        Edit("levels.json", [](Json& json) {
            for (auto& task : json["levels"][0]["tasks"]) task["count"] = 2;
        });
    }
};

class LevelEndTest : public ::testing::Test {
protected:
    // Returns the parsed summary, which is one object for a single level and an array for a range.
    // The exit code is checked with EXPECT because GoogleTest's ASSERT macros cannot be used in a
    // function that returns a value.
    Json Play(std::vector<std::string> args) {
        const auto summary = folder.path() / "summary.json";
        args.insert(args.begin(), "play");
        for (const std::string& arg :
             {std::string("--content"), content.path().string(), std::string("--data-dir"),
              folder.path().string(), std::string("--summary"), summary.string(), std::string("--quiet")}) {
            args.push_back(arg);
        }
        const auto run = RunVorgan(args);
        EXPECT_EQ(run.exitCode, 0) << run.out;
        return Json::parse(folder.Read("summary.json"));
    }
    Json Record() const { return Json::parse(folder.Read("state.json")); }
    // The analytics file holds one JSON object per line, so each line is parsed separately.
    // Matches come back in file order, and a test can count them to catch an event sent twice.
    std::vector<Json> Events(const std::string& name) const {
        std::vector<Json> found;
        std::istringstream lines(folder.Read("analytics.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            Json event = Json::parse(line);
            if (event["event"] == name) found.push_back(event);
        }
        return found;
    }
    // The stars a summary reports, as the record lists them for the mode: one per task slot.
    static Json AsSlots(const Json& stars) {
        Json slots = stars["tasks"];
        while (slots.size() < 5) slots.push_back(false);
        return slots;
    }

    testing_support::TempFolder folder;
    EasyFirstLevel content;
};

TEST_F(LevelEndTest, ALevelEndsInTheResultWindowWithItsStarsSavedAndItsEventSent) {
    const Json outcome = Play({"--level", "1", "--mode", "normal"});
    EXPECT_EQ(outcome["end"], "won");
    EXPECT_EQ(outcome["after"], "next");
    const Json record = Record();
    EXPECT_EQ(record["levelData"][1]["starsEarned"], AsSlots(outcome["stars"]));
    EXPECT_EQ(record["levelData"][1]["enemyStarEarned"], outcome["stars"]["enemies"]);
    EXPECT_TRUE(record["levelData"][2]["unlocked"]);  // left by the next level
    EXPECT_EQ(record["coinCount"], outcome["coinCount"]);
    EXPECT_GT(int(outcome["rewardTotal"]), 0);
    EXPECT_EQ(outcome["reward"]["radiation"], outcome["radCollected"]);

    // Level numbers in event names count from 0, like --level, so level 1 sends level1_end.
    const std::vector<Json> ends = Events("level1_end");
    ASSERT_EQ(ends.size(), 1u);
    const Json& params = ends[0]["params"];
    EXPECT_EQ(params["reward"], outcome["rewardTotal"]);
    // The event's time may differ from the summary's by up to one, so the two need not be rounded
    // alike.
    EXPECT_NEAR(double(params["time"]), double(outcome["gameTime"]), 1.0);
    EXPECT_EQ(params["upgrades"], 0);
    EXPECT_EQ(params["stars"], StarCount(record));
}

TEST_F(LevelEndTest, LevelsInARowKeepEveryLevelsStarsAndCurrency) {
    const Json outcomes = Play({"--levels", "0-3", "--mode", "normal"});
    ASSERT_EQ(outcomes.size(), 4u);
    const Json record = Record();
    // Starts at 0 because the data folder is new, and then carries the balance from one level to
    // the next.
    int coins = 0;
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        const Json& outcome = outcomes[level];
        EXPECT_EQ(outcome["level"], level);
        EXPECT_NE(outcome["end"], "time limit");
        EXPECT_EQ(outcome["after"], "next");
        EXPECT_EQ(record["levelData"][level]["starsEarned"], AsSlots(outcome["stars"]));
        EXPECT_EQ(record["levelData"][level]["enemyStarEarned"], outcome["stars"]["enemies"]);
        // Each level's end paid at least its total, on top of what the level's pickups had paid.
        EXPECT_GE(int(outcome["coinCount"]) - coins,
                  int(outcome["rewardTotal"]) + int(outcome["radCollected"]));
        coins = outcome["coinCount"];
        EXPECT_EQ(Events("level" + std::to_string(level) + "_end").size(), 1u);
    }
    // The record must match the state after the last level, so nothing earned on the way was lost
    // or paid again.
    EXPECT_EQ(record["coinCount"], coins);
    EXPECT_EQ(record["rageCount"], outcomes[3]["rageCount"]);
    EXPECT_EQ(record["firebreathCount"], outcomes[3]["firebreathCount"]);
    EXPECT_EQ(outcomes[1]["scenes"].front(), "LoadingScene");  // came in from the last level's way out
    EXPECT_TRUE(record["levelData"][4]["unlocked"]);
}

TEST_F(LevelEndTest, TheBotTriplesTheTotalByVideoAndLeavesForTheMap) {
    // A stored advertising key, so that videos and interstitials load.
    std::ofstream(folder.path() / "settings.json")
        << R"({"ad_app_key":"3f9a0c7d1e5b8a2f6c4d0e9b7a1f3c5d8e2a6b0c4f7d9e1a"})";
    const Json outcome = Play({"--level", "0", "--x3", "--after", "map"});
    EXPECT_TRUE(outcome["x3"]);
    EXPECT_EQ(outcome["after"], "map");
    // rewardTotal is the sum before tripling, and the radiation is not tripled. A total of 50 with
    // 10 radiation must leave at least 160 coins.
    EXPECT_GE(int(outcome["coinCount"]), 3 * int(outcome["rewardTotal"]) + int(outcome["radCollected"]));
    EXPECT_EQ(Events("rewarded_x2_displayed").size(), 1u);
    // Leaving for the map does not unlock the next level, unlike the "next" way out in the tests
    // above.
    EXPECT_FALSE(Record()["levelData"][1]["unlocked"]);
}

TEST_F(LevelEndTest, LevelRangesThatCannotBePlayedAreRefused) {
    const std::vector<std::vector<std::string>> refused = {
        {"--levels", "3-1"},                      // backwards
        {"--levels", "0-1", "--level", "0"},      // both
        {"--levels", "0-1", "--mode", "free"},    // free play has no end to go on from
        {"--levels", "0-99"},                     // past the catalogue
        {"--level", "1", "--after", "sideways"},  // no such way out
    };
    // Each row is taken by value because the loop adds the command and the data folder to it. No
    // --content is passed, so the ranges are checked against the program's default levels.
    for (std::vector<std::string> args : refused) {
        SCOPED_TRACE(args[1] + (args.size() > 2 ? " " + args[2] : ""));
        args.insert(args.begin(), "play");
        args.push_back("--data-dir");
        args.push_back(folder.path().string());
        EXPECT_EQ(RunVorgan(args).exitCode, 2);
        // The folder is shared by all rows, so a record saved by any accepted row would fail this
        // check.
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "state.json"));
    }
}

}  // namespace
