#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "e2e/ProgramRun.h"
#include "support/TestWorld.h"

namespace {

using testing_support::RunVorgan;

class PlayTest : public ::testing::Test {
protected:
    // A run that must end with `expectedExit` (0: it ended well); `more` adds options.
    nlohmann::json Play(const std::string& level, const std::string& mode,
                        const std::vector<std::string>& more = {}, int expectedExit = 0) {
        const auto summary = folder.path() / ("summary-" + level + mode + ".json");
        std::vector<std::string> args = {
            "play",      "--level",        level,    "--mode", mode, "--data-dir", folder.path().string(),
            "--summary", summary.string(), "--quiet"};
        args.insert(args.end(), more.begin(), more.end());
        const auto run = RunVorgan(args);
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
    EXPECT_TRUE(hard["won"] || hard["lost"]);
    EXPECT_EQ(hard["mode"], "hard2");
    EXPECT_EQ(hard["timerLabel"], std::to_string(int(hard["enemiesDestroyed"])) + " / " +
                                      std::to_string(int(hard["enemiesCount"])));
    const auto normal = Play("1", "normal");
    EXPECT_TRUE(normal["won"]);
    EXPECT_EQ(normal["level"], 1);
    EXPECT_GT(int(hard["enemiesCount"]), int(normal["enemiesCount"]));  // hard2 brings more enemies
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
    // Crashes count only while the countdown runs; the bot goes on crashing on its way to the enemies.
    EXPECT_LE(int(run["stats"]["Buildings"]), int(run["buildingsFallen"]));
    EXPECT_GT(int(run["stats"]["Buildings"]), 5);
    EXPECT_GT(int(run["score"]), 0);
    EXPECT_GT(int(run["bonuses"]["Radiation"]["collected"]), 0);
    EXPECT_EQ(int(run["radCollected"]), int(run["bonuses"]["Radiation"]["collected"]));
    EXPECT_GT(int(run["rageUsed"]) + int(run["firebreathUsed"]), 0);
    EXPECT_EQ(run["healthTimeline"].size(), size_t(double(run["gameTime"])));
}

TEST_F(PlayTest, EnemiesComeWhenTheCountdownEndsShootBackAndTheLevelIsWonWhenTheyAreAllCrashed) {
    const auto run = Play("1", "normal");
    EXPECT_TRUE(run["won"]);
    EXPECT_FALSE(run["lost"]);
    EXPECT_GT(int(run["enemiesCount"]), 0);
    EXPECT_EQ(int(run["enemiesDestroyed"]), int(run["enemiesCount"]));
    EXPECT_GT(double(run["damageTaken"]), 0);
    EXPECT_GT(float(run["health"]), 0);
    EXPECT_EQ(run["tasksDone"].size(), 3u);
    EXPECT_NE(output.find("enemies: " + std::to_string(int(run["enemiesCount"])) + " of"), std::string::npos);
    const std::string analytics = folder.Read("analytics.jsonl");
    EXPECT_NE(analytics.find("\"level_tasks_"), std::string::npos);  // the final phase's event
    EXPECT_NE(analytics.find("\"level1_end\""), std::string::npos);
}

TEST_F(PlayTest, InHard2TheEnemiesWinSometimes) {
    nlohmann::json lostRun;
    for (int seed = 1; seed <= 10 && lostRun.is_null(); ++seed) {
        testing_support::TempFolder own;
        const auto file = own.path() / "summary.json";
        RunVorgan({"play", "--level", "1", "--mode", "hard2", "--seed", std::to_string(seed), "--data-dir",
                   own.path().string(), "--summary", file.string(), "--quiet"});
        const auto run = nlohmann::json::parse(own.Read("summary.json"));
        if (run["lost"]) lostRun = run;
    }
    ASSERT_FALSE(lostRun.is_null());
    EXPECT_EQ(lostRun["end"], "monster down");
    EXPECT_FALSE(lostRun["won"]);
    EXPECT_FLOAT_EQ(float(lostRun["health"]), 0);
    EXPECT_LT(int(lostRun["enemiesDestroyed"]), int(lostRun["enemiesCount"]));
    EXPECT_GE(double(lostRun["damageTaken"]), 100);
}

TEST_F(PlayTest, WithoutAPilotTheMonsterWalksStraightThroughTheStreet) {
    // Walking straight it never turns back to the enemies: the run stops at its limit, before they come.
    const auto outcome = Play("1", "normal", {"--pilot", "none", "--no-powers", "--max-minutes", "1.5"}, 1);
    EXPECT_EQ(outcome["end"], "time limit");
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

TEST_F(PlayTest, FreePlayRunsUntilItsTimeLimit) {
    // Three minutes of game time unless the run says otherwise (nobody steering keeps it quick).
    const auto free = Play("0", "free", {"--pilot", "none", "--no-powers"});
    EXPECT_NE(output.find("free play over"), std::string::npos);
    EXPECT_EQ(free["end"], "time limit");
    EXPECT_FALSE(free["won"]);
    EXPECT_NEAR(double(free["gameTime"]), 180, 0.1);

    const auto shortRun = Play("2", "free", {"--max-minutes", "0.25"});
    EXPECT_EQ(shortRun["end"], "time limit");
    EXPECT_NEAR(double(shortRun["gameTime"]), 15, 0.1);
    EXPECT_GT(int(shortRun["buildingsFallen"]), 0);  // the bot smashes the city meanwhile
}

TEST_F(PlayTest, AWindowLeftOpenEndsTheRunAtItsLimitOnTheRunsOwnClock) {
    // The pause window holds game time still; nobody closes it.
    const auto script = folder.path() / "pause.jsonl";
    std::ofstream(script) << R"({"t":1,"button":"PauseButton","action":"click"})"
                          << "\n";
    // A timed level that did not end.
    const auto outcome = Play("1", "normal", {"--input", script.string(), "--max-minutes", "0.1"}, 1);
    EXPECT_EQ(outcome["end"], "time limit");
    EXPECT_LT(double(outcome["gameTime"]), 2);
}

TEST_F(PlayTest, FreePlayEndsWhenTheMonsterFalls) {
    // The development key Q deals a fatal blow; free play then leaves for the map at once.
    const auto script = folder.path() / "fall.jsonl";
    std::ofstream(script) << R"({"t":1,"key":"Q","down":true})"
                          << "\n";
    const auto outcome = Play("2", "free", {"--input", script.string()});
    EXPECT_EQ(outcome["end"], "monster down");
    EXPECT_LT(double(outcome["gameTime"]), 2);
    EXPECT_FLOAT_EQ(float(outcome["health"]), 0.0f);
    // Read before the level gave way to the map.
    EXPECT_GT(int(outcome["buildingsStanding"]), 0);
    EXPECT_EQ(int(outcome["utilitiesFallen"]), 0);
}

TEST_F(PlayTest, TheBotMeetsTheFirstLevelsVehicleTasks) {
    // The first level in normal and hard1 waits for every task, and the game's autopilot only ever
    // chases buildings: the bot must go after the cars and boats as well.
    const struct {
        const char* mode;
        const char* seed;
    } rows[] = {{"normal", "1"}, {"hard1", "7"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.mode) + " seed " + row.seed);
        const auto outcome = Play("0", row.mode, {"--seed", row.seed, "--max-minutes", "6"});
        // Every task met opens the enemy phase; how that goes is the enemies' business.
        EXPECT_EQ(outcome["tasksDone"], nlohmann::json::array({true, true, true}));
        EXPECT_NE(outcome["end"], "time limit");
    }
}

TEST_F(PlayTest, BadRequestsAreRefusedBeforeAnythingRunsOrSaves) {
    const auto script = folder.path() / "bad.jsonl";
    std::ofstream(script) << R"({"t":1,"axis":0.5})"
                          << "\n"
                          << R"({"t":2,"axis":5})"
                          << "\n";
    const auto notAFolder = folder.path() / "plain-file";
    std::ofstream(notAFolder) << "x";
    const struct {
        std::vector<std::string> args;
        std::string says;
    } rows[] = {
        {{"--level", "99"}, "Level not found: 99"},
        {{"--level", "-1"}, "Level not found: -1"},
        {{"--level", "0", "--mode", "easy"}, "--mode"},
        {{"--level", "0", "--summary", folder.path().string()}, "is a folder"},
        {{"--level", "0", "--summary", (notAFolder / "summary.json").string()}, "is not a folder"},
        {{"--level", "0", "--input", script.string()}, "line 2: 'axis' must be within -1..1"},
        // A run that could never reach its limit.
        {{"--level", "0", "--max-minutes", "nan"}, "finite number"},
        {{"--level", "0", "--max-minutes", "inf"}, "finite number"},
        {{"--level", "0", "--max-minutes", "-1"}, "finite number"},
        {{"--level", "0", "--max-minutes", "0"}, "finite number"},
    };
    for (const auto& row : rows) {
        testing_support::TempFolder data;
        std::vector<std::string> args = {"play", "--data-dir", data.path().string(), "--quiet"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        SCOPED_TRACE(row.args.back());
        const auto run = RunVorgan(args);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.err.find(row.says), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("scene:"), std::string::npos);  // no start-up flow
        EXPECT_FALSE(std::filesystem::exists(data.path() / "state.json"));
    }
}

}  // namespace
