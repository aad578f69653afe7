/*
 * Runs the campaign command on a shortened copy of the game content and checks its JSON report
 * against the save record it leaves behind. The fixture passes the same data folder on every call,
 * so a second campaign in one test continues from the first, while a new test starts with an empty
 * folder. Policies are written to a file first and handed over by path. The tests cover a full
 * playthrough, a campaign continued later, and policies that must be refused before anything is
 * saved.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "e2e/ProgramRun.h"
#include "e2e/StarCount.h"
#include "support/ContentFolder.h"
#include "support/TempFolder.h"

namespace {

using testing_support::RunVorgan;
using Json = nlohmann::json;

// A campaign of three short levels with one-object tasks, opened by few stars, and a second monster
// that the first level's stars unlock.
struct ShortCampaign : testing_support::ContentFolder {
    // The edits depend on one another: removing levels means removing their entries in the city
    // and lootbox files too. The star costs come to 0, 2 and 4, so the first level is open at once
    // and the others need stars earned on the way.
    ShortCampaign() {
        Edit("levels.json", [](Json& json) {
            Json& levels = json["levels"];
            levels.erase(levels.begin() + 3, levels.end());
            for (size_t i = 0; i < levels.size(); ++i) {
                levels[i]["levelTime"] = 20;
                levels[i]["unlockStarsCost"] = 2 * i;
                for (auto& task : levels[i]["tasks"]) task["count"] = 1;
            }
        });
        // The city and the lootbox drops of the levels left out go with them.
        for (const auto& [file, key] :
             {std::pair{"city.json", "levels"}, std::pair{"lootboxes.json", "dropPlaces"}}) {
            // The lambda copies key under its own name because C++ before C++20 does not let a
            // lambda capture a structured binding directly.
            Edit(file, [key = key](Json& json) {
                for (const char* name :
                     {"MarketSquare", "Docklands", "Suburbs", "TrainYard", "Refinery", "Downtown",
                      "PumpkinFair", "Airfield", "PowerPlant", "Skyline", "Shipyard"})
                    json[key].erase(name);
            });
        }
        Edit("monsters.json", [](Json& json) { json["monsters"][1]["starsToUnlock"] = 3; });
        Edit("game.json", [](Json& json) { json["enemiesSubtract"] = 3; });
    }
};

class CampaignTest : public ::testing::Test {
protected:
    // The command name goes first and the shared options last, so a test passes just what is
    // special to its run.
    testing_support::ProgramRun Campaign(std::vector<std::string> args) {
        args.insert(args.begin(), "campaign");
        for (const std::string& arg :
             {std::string("--content"), content.path().string(), std::string("--data-dir"),
              folder.path().string(), std::string("--quiet")}) {
            args.push_back(arg);
        }
        return RunVorgan(args);
    }
    std::string WritePolicy(const std::string& text) {
        const auto file = folder.path() / "policy.json";
        // The stream is a temporary that closes at the end of this statement, so the policy is
        // fully on disk before its path is returned.
        std::ofstream(file) << text;
        return file.string();
    }
    // Both readers parse the file again on each call, so they show the state after the latest run.
    // Keep a copy of anything needed from before it.
    Json Report() const { return Json::parse(folder.Read("report.json")); }
    Json Record() const { return Json::parse(folder.Read("state.json")); }

    testing_support::TempFolder folder;
    ShortCampaign content;
};

TEST_F(CampaignTest, AFreshInstallPlaysThroughToTheLastLevelAndReportsWhatItDid) {
    // A stored advertising key, so that the videos of the policy load.
    std::ofstream(folder.path() / "settings.json")
        << R"({"ad_app_key":"3f9a0c7d1e5b8a2f6c4d0e9b7a1f3c5d8e2a6b0c4f7d9e1a"})";
    const std::string policy = WritePolicy(R"({"levelsPerDay": 2, "upgrades": ["hp", "speed"]})");
    const auto run =
        Campaign({"--policy", policy, "--days", "5", "--report", (folder.path() / "report.json").string()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("day 1  level 1 Harbor normal: won"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("campaign over (last level cleared)"), std::string::npos) << run.out;

    const Json report = Report();
    const Json record = Record();
    EXPECT_EQ(report["levelCount"], 3);
    EXPECT_TRUE(report["finished"]);
    EXPECT_EQ(report["lastLevelReached"], 2);
    // The campaign clears the three levels in normal mode and none in the hard modes.
    EXPECT_EQ(report["levelsCleared"], (Json{{"hard1", 0}, {"hard2", 0}, {"normal", 3}}));
    EXPECT_GE(int(report["levelsPlayed"]), 3);
    EXPECT_EQ(int(report["launches"]), int(record["timesLaunched"]) + 1);  // the first found no save file
    // Three levels at two a day need a second day, and so at least a second launch.
    EXPECT_GE(int(report["launches"]), 2);                                 // two levels a day
    EXPECT_GE(int(report["dailyGifts"]), 1);
    EXPECT_GT(int(report["x3Videos"]), 0);
    // Each of the three levels has a levelTime of 20, so the played time must pass 60.
    EXPECT_GT(double(report["gameTime"]), 3 * 20.0);
    EXPECT_GT(double(report["wallTime"]), 0.0);
    EXPECT_EQ(report["monster"], "Skarnel");
    // The report gives the monster by name and the record by index; index 1 is the monster whose
    // star price the content lowered to 3.
    EXPECT_EQ(record["selectedMonster"], 1);

    // The money adds up with the record, and what was bought is there.
    const Json& currency = report["currency"];
    EXPECT_EQ(currency["held"], record["coinCount"]);
    EXPECT_EQ(int(currency["earned"]) - int(currency["spent"]),
              int(record["coinCount"]));  // a fresh record holds none
    // The policy names hp and speed alone, so the purchases in the report must add up to these two
    // levels in the record.
    int bought = 0;
    for (const auto& row : report["upgradesBought"].items()) bought += int(row.value());
    EXPECT_EQ(bought, int(record["vorganStats"]["hpLevel"]) + int(record["vorganStats"]["speedLevel"]));
    EXPECT_GT(int(currency["spent"]), 0);

    const int stars = testing_support::StarCount(record);
    EXPECT_EQ(report["stars"], stars);
}

TEST_F(CampaignTest, ALaterCampaignGoesOnFromTheDataFolderAsItIs) {
    const std::string policy = WritePolicy(R"({"levelsPerDay": 1})");
    const std::string reportFile = (folder.path() / "report.json").string();
    ASSERT_EQ(Campaign({"--policy", policy, "--days", "1", "--report", reportFile}).exitCode, 0);
    // Checked before the second campaign, which writes its report to the same path.
    EXPECT_EQ(Report()["stoppedBy"], "days over");
    EXPECT_EQ(Report()["lastLevelReached"], 0);
    EXPECT_TRUE(Record()["levelData"][0]["enemyStarEarned"]);

    const auto again = Campaign({"--policy", policy, "--days", "1", "--report", reportFile});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const Json report = Report();
    // The report counts this campaign's levels alone, although the record now holds the results of
    // both.
    EXPECT_EQ(report["levelsPlayed"], 1);
    EXPECT_EQ(report["lastLevelReached"], 1);  // the map's next level, not the first again
    EXPECT_EQ(Record()["timesLaunched"], 1);   // the second launch found the first one's save file
    EXPECT_TRUE(Record()["levelData"][1]["enemyStarEarned"]);
}

TEST_F(CampaignTest, APolicyWithAMistakeIsRefusedWithItsFieldBeforeAnythingRuns) {
    struct Case {
        const char* text;
        const char* expected;  // in the error output
    };
    // Expected texts name the offending field, with list entries counted from 0: "wings" is
    // upgrades[1]. The last row has no field to name, so the file name stands in. A repeated key
    // needs a check of its own, as nlohmann::json accepts one by default.
    const Case cases[] = {
        {R"({"revive": tru})", "not valid JSON"},
        {R"({"revive": true, "revive": false})", "revive: duplicate key"},
        {R"({"revives": true})", "revives"},
        {R"({"x3": 1})", "x3"},
        {R"({"upgrades": ["hp", "wings"]})", "upgrades[1]"},
        {R"({"upgrades": "hp"})", "upgrades"},
        {R"({"rageBundle": 7})", "rageBundle"},
        {R"({"levelsPerDay": 0})", "levelsPerDay"},
        {R"({"triesPerMode": 2.5})", "triesPerMode"},
        {R"([])", "policy.json"},
    };
    // Each row writes over the same policy.json, and none may leave a save record in the shared
    // data folder.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        const auto run = Campaign({"--policy", WritePolicy(row.text)});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(row.expected), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("refused; nothing played"), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "state.json"));
    }
}

}  // namespace
