/*
 * Plays level 3 in mode hard2 twice through the command line and checks what the bot did from two
 * files: summary.json, which describes the run, and state.json, which holds the saved record. Both
 * plays share one data folder. The second continues from the record the first one left, with just
 * the number of free revives changed in between, so their order matters.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "support/ContentFolder.h"
#include "support/ScopedAdKey.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::json;

// The bundled game made quick to fall in and quick to drop chests: a short countdown, a frail monster
// and one kind of box (which holds no revives) every few seconds.
struct FrailMonster : testing_support::ContentFolder {
    FrailMonster() {
        Edit("levels.json", [](Json& json) {
            for (auto& level : json["levels"]) level["levelTime"] = 30;
        });
        Edit("upgrades.json", [](Json& json) {
            for (const char* table : {"hpUpgrade", "hpStartUpgrade"}) {
                for (auto& value : json[table]["valuesArray"]) value = 4;
            }
        });
        Edit("lootboxes.json", [](Json& json) {
            json["spawnInterval"] = 4;
            json["spawnRandomAdditive"] = 1;
            // The new array takes its copy of box 0 before the assignment replaces the list it was
            // read from.
            json["lootboxes"] = Json::array({json["lootboxes"][0]});
        });
    }
};

class RewardPlayTest : public ::testing::Test {
protected:
    Json Play() {
        const auto summary = folder.path() / "summary.json";
        const auto run = testing_support::RunVorgan(
            {"play", "--level", "3", "--mode", "hard2", "--content", content.path().string(), "--data-dir",
             folder.path().string(), "--summary", summary.string(), "--quiet"});
        // An ASSERT cannot stand in a function that returns a value, so a bad exit code is
        // reported here and the parse is still tried.
        EXPECT_EQ(run.exitCode, 0) << run.out;
        return Json::parse(folder.Read("summary.json"));
    }
    Json Record() const { return Json::parse(folder.Read("state.json")); }

    testing_support::ScopedAdKey key;
    FrailMonster content;
    testing_support::TempFolder folder;
};

TEST_F(RewardPlayTest, TheBotRevivesByVideoThenByAFreeReviveAndOpensItsChestsByVideo) {
    const Json first = Play();
    EXPECT_EQ(first["revived"], "video");
    EXPECT_EQ(first["end"], "monster down");
    const Json& boxes = first["lootboxes"];
    EXPECT_GE(int(boxes["dropped"]), 1);
    EXPECT_LE(int(boxes["opened"]), int(boxes["picked"]));
    EXPECT_LE(int(boxes["picked"]), int(boxes["dropped"]));
    // One granted entry per opened box. The stop on a mismatch keeps the loop below from judging
    // an incomplete list.
    ASSERT_EQ(boxes["granted"].size(), size_t(boxes["opened"]));
    for (const Json& granted : boxes["granted"]) {
        const int radiation = granted["Radiation"];
        // Amounts come in steps of 50 from 150 up: 150 and 200 pass, 175 and 100 do not.
        EXPECT_EQ(radiation % 50, 0);
        EXPECT_GE(radiation, 150);
    }

    Json record = Record();
    // With free revives in the record the bot must spend one instead of watching a video. The
    // boxes add none, so 2 becomes exactly 1.
    record["reviveCount"] = 2;
    folder.Write("state.json", record.dump());
    const Json second = Play();
    EXPECT_EQ(second["revived"], "free");
    EXPECT_EQ(Record()["reviveCount"], 1);
}

}  // namespace
