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
