/*
 * Loads the bundled content folder through LoadContent and checks the records it yields, then
 * damages temporary copies of it and checks the errors that come back. The damage cases form a
 * table: a row changes one file of a fresh ContentFolder, and one shared loop loads that folder
 * and compares the file, the path and the start of the message. Damaged runs must come back
 * without content, so a faulty file cannot lead to half-filled records. The last test damages
 * three files at once and pins the order in which their errors are listed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>

#include "content/ContentLoader.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// A copy of the bundled content in a temporary folder, to be damaged one file at a time.
using testing_support::ContentFolder;

using testing_support::ErrorLines;

// The expected names and numbers are those of the bundled files, so an edit to the content can
// fail this test as well as a change to the loader.
TEST(ContentLoaderTest, BundledContentLoadsIntoTheGameRecords) {
    const ContentLoadResult result = LoadContent(VORGAN_CONTENT_DIR);
    // The content is an optional and is dereferenced next, so the test has to stop here if loading
    // failed. The error lines go into the failure message.
    ASSERT_TRUE(result.ok()) << ::testing::PrintToString(ErrorLines(result.errors));
    const GameContent& content = *result.content;
    EXPECT_EQ(content.folder, fs::path(VORGAN_CONTENT_DIR));

    ASSERT_EQ(content.monsters.size(), 3u);
    EXPECT_EQ(content.monsters[0].starsToUnlock, 0);
    for (const MonsterSettings& monster : content.monsters) {
        // uiIcons is indexed by the number of the UIPlace, so the slots from 0 to kUIPlaceCount -
        // 1 are all tried. The message names the monster and the place whose icon is absent.
        for (int32_t place = 0; place < kUIPlaceCount; ++place) {
            ASSERT_TRUE(monster.uiIcons[place])
                << monster.name << " " << ToString(static_cast<UIPlace>(place));
        }
    }
    // The loaded content is const here, and the copy gives a MonsterSettings that is not, on which
    // GetSound is then called.
    MonsterSettings second = content.monsters[1];
    const Sound* ownRage = second.GetSound("Monster_Rage");
    ASSERT_TRUE(ownRage && ownRage->clip);
    EXPECT_GT(ownRage->clip->length, 0.0f);

    ASSERT_GE(content.levels.size(), 12u);
    EXPECT_TRUE(content.levels[0].unlocked);
    // Only the first level starts open. The index is printed on failure to show which later level
    // was unlocked.
    for (size_t i = 1; i < content.levels.size(); ++i) EXPECT_FALSE(content.levels[i].unlocked) << i;
    const Level& first = content.levels[0];
    EXPECT_EQ(first.name, "Harbor");
    ASSERT_FALSE(first.tasks.empty());
    EXPECT_EQ(first.tasks[0].type, LevelTaskType::Buildings);
    // The goal of this task must grow strictly with the difficulty: count, then countHM1, then
    // countHM2.
    EXPECT_LT(first.tasks[0].count, first.tasks[0].countHM1);
    EXPECT_LT(first.tasks[0].countHM1, first.tasks[0].countHM2);
    EXPECT_GT(first.levelTime, 0);

    EXPECT_EQ(content.initialRageCount, 1);
    EXPECT_EQ(content.initialFirebreathCount, 3);
    EXPECT_GT(content.cheatUnlockThreshold, 0);
    // The front of a values table belongs to level 0, before anything is bought, and the back to
    // the highest level.
    EXPECT_FLOAT_EQ(content.hpUpgrade.valuesArray.front(), 100.0f);
    EXPECT_FLOAT_EQ(content.hpUpgrade.valuesArray.back(), 250.0f);
    // Fire-breath and rage purchases both advance through the fire-breath values, so the table
    // needs one value for each price of either kind and one more for level 0. With 5 fire-breath
    // and 6 rage prices that is 5 + 6 + 1 = 12.
    EXPECT_GE(content.firebreathUpgrade.valuesArray.size(),
              content.firebreathUpgrade.priceArray.size() + content.rageUpgrade.priceArray.size() + 1);
    ASSERT_FALSE(content.sounds.empty());
    EXPECT_EQ(content.sounds[0].name, "music");
    ASSERT_TRUE(content.sounds[0].clip);
    EXPECT_FLOAT_EQ(content.sounds[0].clip->length, 120.0f);
}

// One row of the damage table: the label shown in the trace, the change made to the folder, and
// the single error that change must cause.
struct BrokenCase {
    const char* what;
    std::function<void(const ContentFolder&)> damage;
    ContentError expected;  // the message only has to start with the expected one
};

// A row must break exactly one rule. Damage that also upsets a second check gives two errors and
// fails the size assertion, so a new row has to leave the rest of the content valid.
TEST(ContentLoaderTest, EachDamageIsReportedOnceWithFileAndPath) {
    const BrokenCase cases[] = {
        {"missing file", [](auto& f) { f.Remove("levels.json"); }, {"levels.json", "", "file not found"}},
        {"not JSON",
         [](auto& f) { f.Write("sounds.json", "{\"sounds\": [\n  {\"name\": }"); },
         {"sounds.json", "", "not valid JSON: parse error at line 2, column"}},
        {"nested too deep",
         [](auto& f) {
             // The 300 opening brackets are matched by 300 closing ones, so the text is well
             // formed and its depth, beyond the limit of 256, is the only fault.
             f.Write("sounds.json", "{\"sounds\": " + std::string(300, '[') + std::string(300, ']') + "}");
         },
         {"sounds.json", "", "not valid JSON: nested deeper than 256 levels"}},
        {"not an object",
         [](auto& f) { f.Write("game.json", "[1, 2]"); },
         {"game.json", "", "expected an object, got array"}},
        {"wrong type",
         [](auto& f) { f.Edit("game.json", [](Json& j) { j["initialCoinCount"] = "lots"; }); },
         {"game.json", "initialCoinCount", "expected a whole number, got \"lots\""}},
        {"fraction for a whole number",
         [](auto& f) { f.Edit("levels.json", [](Json& j) { j["levels"][1]["levelTime"] = 90.5; }); },
         {"levels.json", "levels[1].levelTime", "expected a whole number, got 90.5"}},
        {"beyond 32 bits",
         [](auto& f) { f.Edit("levels.json", [](Json& j) { j["levels"][0]["unlockCost"] = 3000000000LL; }); },
         {"levels.json", "levels[0].unlockCost", "out of range, got 3000000000"}},
        {"beyond float",
         [](auto& f) {
             // 1e300 fits a double, so the JSON itself parses, but it is far above the largest
             // float (about 3.4e38). In the same way the 3000000000 of the row before is valid
             // JSON but exceeds the int32_t maximum of 2147483647.
             f.Edit("monsters.json",
                    [](Json& j) { j["monsters"][2]["cameraSettings"]["startOffset"][1] = 1e300; });
         },
         {"monsters.json", "monsters[2].cameraSettings.startOffset[1]", "out of range, got 1e+300"}},
        {"missing field",
         [](auto& f) { f.Edit("levels.json", [](Json& j) { j["levels"][4].erase("dayTime"); }); },
         {"levels.json", "levels[4].dayTime", "missing"}},
        {"unknown key",
         [](auto& f) {
             // The misspelt key is added and nothing is taken away, so the one error is the
             // unknown key, with no missing field beside it.
             f.Edit("monsters.json", [](Json& j) { j["monsters"][1]["movementSettings"]["moveSped"] = 2; });
         },
         {"monsters.json", "monsters[1].movementSettings.moveSped", "unknown key"}},
        {"unknown icon place",
         [](auto& f) {
             // The keys of uiIcons are names of icon places, so an extra name is refused even
             // though its value is an ordinary string.
             f.Edit("monsters.json", [](Json& j) { j["monsters"][0]["uiIcons"]["BtnFire"] = "x"; });
         },
         {"monsters.json", "monsters[0].uiIcons.BtnFire", "unknown key"}},
        {"duplicate key",
         [](auto& f) {
             // The duplicate has to be made in the raw text: Edit works on a parsed Json object,
             // where assigning to a key that exists replaces its value instead of adding a second
             // one.
             std::string text = f.Read("levels.json");
             const std::string key = "\"levelTime\": 130";  // Riverside's, the third level's
             // This relies on the exact spelling in the file and on the first match being the
             // third level's. If the text is not found, find gives npos and replace throws
             // std::out_of_range. The result reads "levelTime": 130, "levelTime": 140 within one
             // object.
             text.replace(text.find(key), key.size(), key + ", \"levelTime\": 140");
             f.Write("levels.json", text);
         },
         {"levels.json", "levels[2].levelTime", "duplicate key"}},
        {"duplicate level name",
         [](auto& f) { f.Edit("levels.json", [](Json& j) { j["levels"][3]["name"] = "OldTown"; }); },
         {"levels.json", "levels[3].name", "duplicate name \"OldTown\" (also levels[1])"}},
        {"level named like a scene of the game",
         [](auto& f) { f.Edit("levels.json", [](Json& j) { j["levels"][2]["name"] = "MenuMap"; }); },
         {"levels.json", "levels[2].name", "\"MenuMap\" is the name of one of the game's own scenes"}},
        {"unknown task type",
         [](auto& f) { f.Edit("levels.json", [](Json& j) { j["levels"][3]["tasks"][0]["type"] = "Carz"; }); },
         {"levels.json", "levels[3].tasks[0].type", "unknown task type \"Carz\""}},
        {"too many tasks",
         [](auto& f) {
             // The added tasks are copies of a valid one, so only their number is wrong. The loop
             // stops at 6, one above the limit of 5.
             f.Edit("levels.json", [](Json& j) {
                 Json& tasks = j["levels"][0]["tasks"];
                 while (tasks.size() < 6) tasks.push_back(tasks[0]);
             });
         },
         {"levels.json", "levels[0].tasks", "at most 5 tasks, got 6"}},
        {"negative count",
         [](auto& f) { f.Edit("levels.json", [](Json& j) { j["levels"][2]["tasks"][1]["countHM1"] = -4; }); },
         {"levels.json", "levels[2].tasks[1].countHM1", "must be 0 or more, got -4"}},
        {"night misspelt",
         [](auto& f) { f.Edit("levels.json", [](Json& j) { j["levels"][5]["dayTime"] = "Dusk"; }); },
         {"levels.json", "levels[5].dayTime", "must be \"Day\" or \"Night\", got \"Dusk\""}},
        {"first level locked",
         [](auto& f) { f.Edit("levels.json", [](Json& j) { j["levels"][0]["unlocked"] = false; }); },
         {"levels.json", "levels[0].unlocked", "must be true"}},
        {"first monster costs stars",
         [](auto& f) { f.Edit("monsters.json", [](Json& j) { j["monsters"][0]["starsToUnlock"] = 5; }); },
         {"monsters.json", "monsters[0].starsToUnlock", "must be 0"}},
        {"short values",
         [](auto& f) { f.Edit("upgrades.json", [](Json& j) { j["speedUpgrade"]["valuesArray"].erase(5); }); },
         {"upgrades.json", "speedUpgrade.valuesArray", "needs at least 6 values (levels 0 to 5), got 5"}},
        {"fire breath too short for rage purchases",
         [](auto& f) {
             // Cutting from the end leaves 6 values, enough for levels 0 to 5 if only the 5
             // fire-breath prices counted. The 6 rage purchases raise the top level to 11, so the
             // table is still too short.
             f.Edit("upgrades.json", [](Json& j) {
                 Json& values = j["firebreathUpgrade"]["valuesArray"];
                 while (values.size() > 6) values.erase(values.size() - 1);
             });
         },
         {"upgrades.json", "firebreathUpgrade.valuesArray",
          "needs at least 12 values (levels 0 to 11: 5 fire-breath and 6 rage purchases), got 6"}},
        {"magnet acceleration shorter than the radius table",
         [](auto& f) {
             // The length is measured against the values of magnetUpgrade and not against a price
             // list: with one value erased, 5 are left to face 6 radii.
             f.Edit("upgrades.json", [](Json& j) { j["magnetAccelUpgrade"]["valuesArray"].erase(0); });
         },
         {"upgrades.json", "magnetAccelUpgrade.valuesArray",
          "needs at least 6 values (as many as magnetUpgrade.valuesArray), got 5"}},
        {"free price",
         [](auto& f) { f.Edit("upgrades.json", [](Json& j) { j["hpUpgrade"]["priceArray"][2] = 0; }); },
         {"upgrades.json", "hpUpgrade.priceArray[2]", "must be more than 0, got 0"}},
        {"missing table",
         [](auto& f) { f.Edit("upgrades.json", [](Json& j) { j.erase("timerUpgrade"); }); },
         {"upgrades.json", "timerUpgrade", "missing"}},
        {"missing required sound",
         [](auto& f) {
             // The sound is looked up by name, so the row does not depend on its place in the
             // file. The size is read anew on each round, which keeps the index in range once an
             // element is gone.
             f.Edit("sounds.json", [](Json& j) {
                 Json& sounds = j["sounds"];
                 for (size_t i = 0; i < sounds.size(); ++i) {
                     if (sounds[i]["name"] == "Explosion") sounds.erase(i);
                 }
             });
         },
         {"sounds.json", "sounds", "missing sound \"Explosion\""}},
        {"loud sound",
         [](auto& f) { f.Edit("sounds.json", [](Json& j) { j["sounds"][3]["volume"] = 1.5; }); },
         {"sounds.json", "sounds[3].volume", "must be between 0 and 1, got 1.5"}},
        {"silent clip",
         [](auto& f) { f.Edit("sounds.json", [](Json& j) { j["sounds"][1]["clip"]["length"] = 0; }); },
         {"sounds.json", "sounds[1].clip.length", "must be more than 0, got 0"}},
        {"monster overrides a sound the game lacks",
         [](auto& f) {
             // This rule spans two files: the name is compared with those in sounds.json, but the
             // error is filed under monsters.json, where the override stands.
             f.Edit("monsters.json", [](Json& j) { j["monsters"][1]["sounds"][0]["name"] = "Monster_Roar"; });
         },
         {"monsters.json", "monsters[1].sounds[0].name",
          "overrides \"Monster_Roar\", which sounds.json does not have"}},
        {"cheat never unlocks",
         [](auto& f) { f.Edit("game.json", [](Json& j) { j["cheatUnlockThreshold"] = 0; }); },
         {"game.json", "cheatUnlockThreshold", "must be more than 0, got 0"}},
    };
    for (const BrokenCase& test : cases) {
        SCOPED_TRACE(test.what);
        // A new folder for each row keeps the damage of one case out of the next.
        ContentFolder folder;
        test.damage(folder);
        const ContentLoadResult result = LoadContent(folder.path());
        EXPECT_FALSE(result.ok());
        EXPECT_FALSE(result.content.has_value());
        // The assertion guards the errors[0] below. When it fails it leaves the whole test, so the
        // rows after the failing one are not run.
        ASSERT_EQ(result.errors.size(), 1u) << ::testing::PrintToString(ErrorLines(result.errors));
        const ContentError& error = result.errors[0];
        EXPECT_EQ(error.file, test.expected.file);
        EXPECT_EQ(error.path, test.expected.path);
        EXPECT_THAT(error.message, ::testing::StartsWith(test.expected.message));
    }
}

// A fault in one file must not keep the others from being checked, and two faults within one file
// must both be listed.
TEST(ContentLoaderTest, EveryErrorOfARunIsReported) {
    ContentFolder folder;
    folder.Remove("game.json");
    folder.Edit("levels.json", [](Json& j) {
        j["levels"][0]["tasks"][0]["type"] = "Carz";
        j["levels"][7]["levelTime"] = 0;
    });
    folder.Edit("sounds.json", [](Json& j) { j["sounds"][2]["pitch"] = -1; });
    const ContentLoadResult result = LoadContent(folder.path());
    EXPECT_FALSE(result.content.has_value());
    // ElementsAre fixes the order too: game.json, levels.json, sounds.json, and within levels.json
    // the first level before the eighth. The line for the missing file has no path part, because
    // its path is empty.
    EXPECT_THAT(ErrorLines(result.errors),
                ::testing::ElementsAre("game.json: file not found",
                                       "levels.json: levels[0].tasks[0].type: unknown task type \"Carz\"",
                                       "levels.json: levels[7].levelTime: must be more than 0, got 0",
                                       "sounds.json: sounds[2].pitch: must be more than 0, got -1"));
}

}  // namespace
