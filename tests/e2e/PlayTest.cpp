#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "e2e/ProgramRun.h"
#include "support/TestWorld.h"

namespace {

using testing_support::RunVorgan;

class PlayTest : public ::testing::Test {
protected:
    nlohmann::json Play(const std::string& level, const std::string& mode, int expectedExit = 0) {
        const auto summary = folder.path() / ("summary-" + level + mode + ".json");
        const auto run = RunVorgan({"play", "--level", level, "--mode", mode, "--data-dir",
                                    folder.path().string(), "--summary", summary.string(), "--quiet"});
        EXPECT_EQ(run.exitCode, expectedExit) << run.out;
        output = run.out;
        return nlohmann::json::parse(folder.Read(summary.filename()));
    }
    testing_support::TempFolder folder;
    std::string output;
};

TEST_F(PlayTest, TimedLevelsRunTheirWholeCountdownAndAreWon) {
    // Level 0 in hard2 shows its countdown (the easier modes of the first level hide it).
    const auto hard = Play("0", "hard2");
    EXPECT_TRUE(hard["won"]);
    EXPECT_EQ(hard["mode"], "hard2");
    EXPECT_EQ(hard["timerLabel"], "0 / 0");
    const auto normal = Play("1", "normal");
    EXPECT_TRUE(normal["won"]);
    EXPECT_EQ(normal["level"], 1);
    // The countdown is printed once per second of game time.
    EXPECT_NE(output.find("1s 02:"), std::string::npos);
    EXPECT_NE(output.find("00:01"), std::string::npos);
    const double length = normal["gameTime"];
    EXPECT_GT(length, 120);  // level time plus the timer upgrade
    EXPECT_LT(length, 241);
    const auto scenes = normal["scenes"];
    EXPECT_EQ(scenes.back(), "OldTown");
    EXPECT_EQ(scenes[scenes.size() - 2], "LoadingScene");
}

TEST_F(PlayTest, TheAutopilotSmashesTheCityAndBonusesAreCollected) {
    const auto run = Play("1", "normal");
    EXPECT_TRUE(run["won"]);
    EXPECT_GT(int(run["buildingsFallen"]), 5);
    EXPECT_GT(int(run["utilitiesFallen"]), 0);
    EXPECT_EQ(int(run["stats"]["Buildings"]), int(run["buildingsFallen"]));  // every crash in the countdown counts
    EXPECT_GT(int(run["score"]), 0);
    EXPECT_GT(int(run["bonuses"]["Radiation"]["collected"]), 0);
    EXPECT_EQ(int(run["radCollected"]), int(run["bonuses"]["Radiation"]["collected"]));
    EXPECT_GT(int(run["rageUsed"]) + int(run["firebreathUsed"]), 0);
    EXPECT_EQ(run["healthTimeline"].size(), size_t(double(run["gameTime"])));
    EXPECT_FLOAT_EQ(float(run["health"]), 100.0f);  // nothing shoots back yet
}

TEST_F(PlayTest, WithoutAPilotTheMonsterWalksStraightThroughTheStreet) {
    const auto summary = folder.path() / "straight.json";
    const auto run = RunVorgan({"play", "--level", "1", "--pilot", "none", "--no-powers", "--data-dir",
                                folder.path().string(), "--summary", summary.string(), "--quiet"});
    ASSERT_EQ(run.exitCode, 0);
    const auto outcome = nlohmann::json::parse(folder.Read(summary.filename()));
    EXPECT_EQ(int(outcome["buildingsFallen"]), 0);  // the avenue is clear of buildings
    EXPECT_GT(int(outcome["utilitiesFallen"]), 0);  // but not of cars and trucks
}

TEST_F(PlayTest, TheSameSeedReplaysTheSameRun) {
    std::string summaries[2];
    for (std::string& summary : summaries) {
        testing_support::TempFolder own;
        const auto file = own.path() / "summary.json";
        // Half a minute of a level is enough to tell.
        RunVorgan({"play", "--level", "2", "--seed", "11", "--max-minutes", "0.5", "--data-dir",
                   own.path().string(), "--summary", file.string(), "--quiet"});
        summary = own.Read("summary.json");
    }
    EXPECT_FALSE(summaries[0].empty());
    EXPECT_EQ(summaries[0], summaries[1]);
}

TEST_F(PlayTest, FreePlayHasNoCountdown) {
    const auto free = Play("2", "free");
    EXPECT_FALSE(free["won"]);
    EXPECT_LT(double(free["gameTime"]), 1.0);
    EXPECT_NE(output.find("no countdown"), std::string::npos);
}

TEST_F(PlayTest, AnUnknownLevelIsRefused) {
    const auto run = RunVorgan({"play", "--level", "99", "--data-dir", folder.path().string(), "--quiet"});
    EXPECT_EQ(run.exitCode, 1);
}

}  // namespace
