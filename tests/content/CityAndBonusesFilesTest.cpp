/*
 * Loads the game's content from disk and checks what the loader makes of the city, bonus and
 * lootbox JSON. Some tests read the bundled content as it stands and pin facts about it. The
 * others pass tables of cases to a shared runner, which takes a fresh content folder for each
 * case, spoils one thing in it, loads it and compares the single error that comes back. The tables
 * lean on values in the bundled files, so editing those files can change the expected paths and
 * messages too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "content/BonusPrefab.h"
#include "content/ContentLoader.h"
#include "support/ContentFolder.h"

using namespace Marnivo;
using testing_support::ContentFolder;
using testing_support::ErrorLines;
using Json = ContentFolder::Json;

namespace {

TEST(CityAndBonusesFilesTest, BundledCityParametersLoad) {
    const ContentLoadResult loaded = LoadContent(VORGAN_CONTENT_DIR);
    // Must stop the test on failure, since the next line dereferences the optional content. loaded
    // also has to stay alive, because city is a reference into it.
    ASSERT_TRUE(loaded.ok()) << ::testing::PrintToString(ErrorLines(loaded.errors));
    const CityParameters& city = loaded.content->city;

    ASSERT_EQ(city.buildingKinds.size(), 3u);
    for (const BuildingKind& kind : city.buildingKinds) {
        SCOPED_TRACE(kind.name);
        ASSERT_FALSE(kind.stages.empty());
        // Stage triggers run down from below full health to exactly 0. The kind at index 2 has 6
        // hit points and a first trigger of 4, so at full health it is still above its first
        // stage.
        EXPECT_LT(kind.stages.front().hpTrigger, kind.hitPoints);
        EXPECT_EQ(kind.stages.back().hpTrigger, 0.0f);
        for (const BuildingStageParameters& stage : kind.stages)
            EXPECT_LE(stage.debrisPieces, kMaxDebrisPieces);
    }
    EXPECT_FLOAT_EQ(city.buildingKinds[0].hitPoints, 1.0f);
    EXPECT_FLOAT_EQ(city.buildingKinds[2].hitPoints, 6.0f);
    EXPECT_EQ(city.buildingKinds[2].destroySound, "Explosion");
    EXPECT_TRUE(city.buildingKinds[0].destroySound.empty());
    EXPECT_FLOAT_EQ(city.debris.mass, 1.0f);

    // A utility kind for every task type of the catalogue that the city places.
    for (const Level& level : loaded.content->levels) {
        for (const LevelTask& task : level.tasks) {
            if (IsUtilityTaskType(task.type)) {
                EXPECT_TRUE(city.utilities.contains(task.type)) << level.name;
            }
        }
    }
    EXPECT_EQ(city.utilities.at(LevelTaskType::Boats).placement, UtilityPlacement::Water);
    EXPECT_EQ(city.utilities.at(LevelTaskType::Cars).models.size(), 3u);
    EXPECT_EQ(city.levels.at("Harbor").seed, 1101u);
    // water has three states: true, false or not set. Harbor states it outright and OldTown leaves
    // it open, and the loader has to keep "not set" apart from false.
    EXPECT_EQ(city.levels.at("Harbor").water, std::optional<bool>(true));
    EXPECT_FALSE(city.levels.at("OldTown").water.has_value());
    EXPECT_TRUE(city.scenery.props[3].animation && city.scenery.props[3].animation->rotationAngle);
}

TEST(CityAndBonusesFilesTest, BundledBonusesLoadInDropOrderWithTheirOverrides) {
    const std::vector<BonusSettingsData>& bonuses = testing_support::BundledContent().bonuses;
    // Guards the loop, which indexes order[] with the same i: a fifth bonus would read past its
    // four entries.
    ASSERT_EQ(bonuses.size(), 4u);
    // Position matters beyond this test, since the case table below addresses bonuses by index,
    // for instance bonuses[3] as Heart. Revive is absent because the loader accepts it only as a
    // lootbox reward.
    const BonusType order[] = {BonusType::Radiation, BonusType::Rage, BonusType::Firebreath,
                               BonusType::Heart};
    for (size_t i = 0; i < bonuses.size(); ++i) {
        EXPECT_EQ(bonuses[i].bonusType, order[i]);
        EXPECT_GE(bonuses[i].minCount, 1);
        EXPECT_LE(bonuses[i].maxCount, 10);
        EXPECT_GE(bonuses[i].maxCount, bonuses[i].minCount);
    }
    // Cars drop more radiation than buildings, which take the bonus's own values.
    const std::shared_ptr<BonusSettings> radiation = MakeBonusSettings(bonuses[0]);
    const BonusSettings::BonusData cars = radiation->GetTaskSettings(LevelTaskType::Cars);
    // Buildings have no override, so the lookup falls back to the bonus's own values and marks
    // them with LevelTaskType::None. A caller can tell from taskType which of the two it was
    // given.
    const BonusSettings::BonusData buildings = radiation->GetTaskSettings(LevelTaskType::Buildings);
    EXPECT_EQ(buildings.taskType, LevelTaskType::None);
    EXPECT_EQ(cars.taskType, LevelTaskType::Cars);
    EXPECT_GT(cars.probability, buildings.probability);
    EXPECT_GT(cars.minCount, buildings.minCount);
    EXPECT_TRUE(radiation->bonusTemplate);
}

// One row of a case table: a label for the failure trace, the change that spoils a good folder,
// and the error that change must produce. The error's file and path are compared exactly.
struct BrokenCase {
    const char* what;
    std::function<void(const ContentFolder&)> damage;
    ContentError expected;  // the message only has to start with the expected one
};

// Demands one error per mistake: a check that cascades into a second complaint fails the row just
// as a missing report does. The folder is made anew inside the loop, so one row's damage cannot
// reach the next.
void ExpectEachReportedOnce(const std::vector<BrokenCase>& cases) {
    for (const BrokenCase& test : cases) {
        SCOPED_TRACE(test.what);
        ContentFolder folder;
        test.damage(folder);
        const ContentLoadResult result = LoadContent(folder.path());
        EXPECT_FALSE(result.content.has_value());
        // errors[0] is read next, so the count must be settled first. An ASSERT in a void helper
        // returns from the whole function, so the rows after a failing one are not run.
        ASSERT_EQ(result.errors.size(), 1u) << ::testing::PrintToString(ErrorLines(result.errors));
        const ContentError& error = result.errors[0];
        EXPECT_EQ(error.file, test.expected.file);
        EXPECT_EQ(error.path, test.expected.path);
        // A prefix match lets a row leave out the detail: "needs lots of 4.8" passes whatever the
        // loader writes after it.
        EXPECT_THAT(error.message, ::testing::StartsWith(test.expected.message));
    }
}

// Indexing a Json object with a key it lacks creates the key, so change can add entries, such as
// the unknown utility Carz, as well as alter existing ones.
void EditCity(const ContentFolder& folder, const std::function<void(Json&)>& change) {
    folder.Edit("city.json", change);
}

// Some expected numbers are computed from the row's value and its neighbours in city.json. With
// laneOffset 2.5 and laneWidth 1.6 the side lane reaches 2.5 + 1.6 / 2 = 3.3, past the
// avenueHalfWidth of 2.6.
TEST(CityAndBonusesFilesTest, EachCityMistakeIsReportedOnceWithItsPath) {
    // A value has to break one rule and keep the neighbouring ones. Trigger 5 for kind 2's second
    // stage is under its 6 hit points but over the 4 of the stage before. Trigger 0.5 for kind 0
    // is under its 1 hit point, but stage 0 is also its last stage and must be 0.
    ExpectEachReportedOnce({
        {"missing file", [](auto& f) { f.Remove("city.json"); }, {"city.json", "", "file not found"}},
        {"many debris pieces",
         [](auto& f) {
             // 6 is over the limit of 4. The lower end is 0 because a building stage may shed
             // nothing, whereas the Cranes row below shows that a utility needs at least 1.
             EditCity(f, [](Json& j) { j["buildingKinds"][0]["stages"][0]["debrisPieces"] = 6; });
         },
         {"city.json", "buildingKinds[0].stages[0].debrisPieces",
          "must be between 0 and 4 (debris stays few), got 6"}},
        {"stage breaking at full health",
         [](auto& f) { EditCity(f, [](Json& j) { j["buildingKinds"][1]["stages"][0]["hpTrigger"] = 3; }); },
         {"city.json", "buildingKinds[1].stages[0].hpTrigger", "must be below hitPoints (3), got 3"}},
        {"stages out of order",
         [](auto& f) { EditCity(f, [](Json& j) { j["buildingKinds"][2]["stages"][1]["hpTrigger"] = 5; }); },
         {"city.json", "buildingKinds[2].stages[1].hpTrigger", "must be below the stage before's (4)"}},
        {"last stage before the crash",
         [](auto& f) { EditCity(f, [](Json& j) { j["buildingKinds"][0]["stages"][0]["hpTrigger"] = 0.5; }); },
         {"city.json", "buildingKinds[0].stages[0].hpTrigger", "must be 0 for the last stage"}},
        {"duplicate kind name",
         [](auto& f) { EditCity(f, [](Json& j) { j["buildingKinds"][1]["name"] = "small"; }); },
         {"city.json", "buildingKinds[1].name", "duplicate name \"small\" (also buildingKinds[0])"}},
        {"unknown sound",
         [](auto& f) { EditCity(f, [](Json& j) { j["buildingKinds"][2]["destroySound"] = "Kaboom"; }); },
         {"city.json", "buildingKinds[2].destroySound", "no sound \"Kaboom\" in sounds.json"}},
        {"colour out of range",
         [](auto& f) { EditCity(f, [](Json& j) { j["buildingKinds"][0]["color"][1] = 1.5; }); },
         {"city.json", "buildingKinds[0].color[1]", "must be between 0 and 1, got 1.5"}},
        {"building too big for its lot",
         [](auto& f) { EditCity(f, [](Json& j) { j["buildingKinds"][2]["size"][0] = 3.5; }); },
         {"city.json", "buildingKinds[2].size", "needs lots of 4.8"}},
        {"size of two numbers",
         [](auto& f) { EditCity(f, [](Json& j) {
                           j["utilities"]["Cars"]["size"] = Json::array({1, 2});
                       }); },
         {"city.json", "utilities.Cars.size", "expected 3 numbers (x, y, z), got 2"}},
        {"unknown utility task type",
         [](auto& f) { EditCity(f, [](Json& j) { j["utilities"]["Carz"] = j["utilities"]["Cars"]; }); },
         {"city.json", "utilities.Carz", "unknown task type \"Carz\""}},
        {"buildings as utilities",
         [](auto& f) { EditCity(f, [](Json& j) { j["utilities"]["Buildings"] = j["utilities"]["Cars"]; }); },
         {"city.json", "utilities.Buildings",
          "\"Buildings\" is not a task type the city places as utilities"}},
        {"a level's utility kind missing",
         [](auto& f) { EditCity(f, [](Json& j) { j["utilities"].erase("Pumpkin"); }); },
         {"city.json", "utilities", "missing \"Pumpkin\", a task of level PumpkinFair"}},
        {"placement misspelt",
         [](auto& f) { EditCity(f, [](Json& j) { j["utilities"]["Boats"]["placement"] = "sea"; }); },
         {"city.json", "utilities.Boats.placement", "must be \"street\" or \"water\", got \"sea\""}},
        {"utility wider than a lane",
         [](auto& f) { EditCity(f, [](Json& j) { j["utilities"]["GasStation"]["size"][0] = 2; }); },
         {"city.json", "utilities.GasStation.size", "wider (2) than street.laneWidth (1.6)"}},
        {"no debris for a utility",
         [](auto& f) { EditCity(f, [](Json& j) { j["utilities"]["Cranes"]["debrisPieces"] = 0; }); },
         {"city.json", "utilities.Cranes.debrisPieces", "must be between 1 and 4"}},
        {"side lanes outside the avenue",
         [](auto& f) { EditCity(f, [](Json& j) { j["street"]["laneOffset"] = 2.5; }); },
         {"city.json", "street.laneOffset",
          "side lanes reach 3.3 from the middle, beyond avenueHalfWidth (2.6)"}},
        {"no cross street",
         [](auto& f) { EditCity(f, [](Json& j) { j["street"]["blockLots"] = 20; }); },
         {"city.json", "street.blockLots", "the 16 rows of lots from behind to ahead hold no cross street"}},
        {"no margin over the hard targets",
         [](auto& f) { EditCity(f, [](Json& j) { j["counts"]["buildingsPerTarget"] = 1.2; }); },
         {"city.json", "counts.buildingsPerTarget", "must be at least 1.3, got 1.2"}},
        {"animation that does not move",
         [](auto& f) {
             // An empty object is not the same as leaving animation out: the field is optional,
             // but once present it must set at least one of the three motions.
             EditCity(f, [](Json& j) { j["scenery"]["props"][3]["animation"] = Json::object(); });
         },
         {"city.json", "scenery.props[3].animation", "needs rotationAngle, floatSpeed or endScale"}},
        {"container stack upside down",
         [](auto& f) { EditCity(f, [](Json& j) { j["scenery"]["containers"]["maxStack"] = 1; }); },
         {"city.json", "scenery.containers.maxStack", "must be at least minStack (2), got 1"}},
        {"unknown key",
         [](auto& f) { EditCity(f, [](Json& j) { j["scenery"]["water"]["speed"] = 1; }); },
         {"city.json", "scenery.water.speed", "unknown key"}},
        {"level that does not exist",
         [](auto& f) { EditCity(f, [](Json& j) {
                           j["levels"]["Atlantis"] = {{"seed", 3}};
                       }); },
         {"city.json", "levels.Atlantis", "no level named \"Atlantis\" in levels.json"}},
        {"negative seed",
         [](auto& f) { EditCity(f, [](Json& j) { j["levels"]["Harbor"]["seed"] = -1; }); },
         {"city.json", "levels.Harbor.seed", "must be 0 or more, got -1"}},
        {"too few buildings for the hardest target",
         [](auto& f) { EditCity(f, [](Json& j) { j["levels"]["Skyline"]["buildings"] = 100; }); },
         {"city.json", "levels.Skyline.buildings",
          "must be at least 141 (1.3 x the level's hardest building target), got 100"}},
    });
}

// Rows index the array by the drop order checked above: 0 Radiation, 1 Rage, 2 Firebreath, 3
// Heart.
void EditBonuses(const ContentFolder& folder, const std::function<void(Json&)>& change) {
    folder.Edit("bonuses.json", change);
}

// Renaming a bonus also takes its old type out of the list: with bonuses[3] turned into Shield no
// Heart is left, and with bonuses[2] turned into Rage no Firebreath. The loader must report just
// the bad name, not the gap it leaves behind.
TEST(CityAndBonusesFilesTest, EachBonusMistakeIsReportedOnceWithItsPath) {
    ExpectEachReportedOnce({
        {"missing file", [](auto& f) { f.Remove("bonuses.json"); }, {"bonuses.json", "", "file not found"}},
        {"more than ten tries",
         [](auto& f) { EditBonuses(f, [](Json& j) { j["bonuses"][0]["maxCount"] = 15; }); },
         {"bonuses.json", "bonuses[0].maxCount", "must be between 1 and 10, got 15"}},
        {"no tries",
         [](auto& f) { EditBonuses(f, [](Json& j) { j["bonuses"][1]["minCount"] = 0; }); },
         {"bonuses.json", "bonuses[1].minCount", "must be between 1 and 10, got 0"}},
        {"most below fewest in an override",
         [](auto& f) {
             // 1 is inside the permitted 1 to 10, so the range check passes and only the
             // comparison with this override's minCount of 2 can fail.
             EditBonuses(f, [](Json& j) { j["bonuses"][0]["settingsPerTaskType"][0]["maxCount"] = 1; });
         },
         {"bonuses.json", "bonuses[0].settingsPerTaskType[0].maxCount",
          "must be at least minCount (2), got 1"}},
        {"chance above one",
         [](auto& f) { EditBonuses(f, [](Json& j) { j["bonuses"][2]["probability"] = 1.5; }); },
         {"bonuses.json", "bonuses[2].probability", "must be between 0 and 1, got 1.5"}},
        {"revive dropped",
         [](auto& f) { EditBonuses(f, [](Json& j) { j["bonuses"][3]["bonusType"] = "Revive"; }); },
         {"bonuses.json", "bonuses[3].bonusType", "Revive is a lootbox reward and never drops"}},
        {"unknown bonus type",
         [](auto& f) { EditBonuses(f, [](Json& j) { j["bonuses"][3]["bonusType"] = "Shield"; }); },
         {"bonuses.json", "bonuses[3].bonusType", "unknown bonus type \"Shield\""}},
        {"bonus type twice",
         [](auto& f) { EditBonuses(f, [](Json& j) { j["bonuses"][2]["bonusType"] = "Rage"; }); },
         {"bonuses.json", "bonuses[2].bonusType", "duplicate bonus type \"Rage\" (also bonuses[1])"}},
        {"task type twice",
         [](auto& f) {
             // Override 0 is already for Cars, so the second holder of the type gets the error and
             // the message points back to the first.
             EditBonuses(f, [](Json& j) { j["bonuses"][0]["settingsPerTaskType"][1]["taskType"] = "Cars"; });
         },
         {"bonuses.json", "bonuses[0].settingsPerTaskType[1].taskType",
          "duplicate task type \"Cars\" (also bonuses[0].settingsPerTaskType[0])"}},
        {"override for the fallback",
         [](auto& f) {
             // None is the type GetTaskSettings reports for the bonus's own values, so an override
             // under that name would compete with them and is refused.
             EditBonuses(f, [](Json& j) { j["bonuses"][1]["settingsPerTaskType"][0]["taskType"] = "None"; });
         },
         {"bonuses.json", "bonuses[1].settingsPerTaskType[0].taskType", "None is the fallback"}},
        {"no radiation",
         [](auto& f) { EditBonuses(f, [](Json& j) { j["bonuses"].erase(0); }); },
         {"bonuses.json", "bonuses", "missing bonus type \"Radiation\""}},
        {"unknown key",
         [](auto& f) { EditBonuses(f, [](Json& j) { j["bonuses"][1]["chance"] = 0.5; }); },
         {"bonuses.json", "bonuses[1].chance", "unknown key"}},
    });
}

TEST(CityAndBonusesFilesTest, BundledLootboxesLoadWithDropPlacesForEveryLevel) {
    const GameContent& content = testing_support::BundledContent();
    const LootboxSettingsData& lootboxes = content.lootboxes;
    ASSERT_EQ(lootboxes.lootboxes.size(), 3u);
    EXPECT_EQ(lootboxes.lootboxes[2].lootboxType, LootboxType::Gold);
    EXPECT_LT(lootboxes.lootboxes[2].weight, lootboxes.lootboxes[0].weight);  // gold is the rare one
    ASSERT_NE(lootboxes.lootboxes[2].GetItem(BonusType::Revive), nullptr);
    // This loop and the cases below cover both directions: a level needs a non-empty list of
    // places, and a list under a name that is not a level is an error.
    for (const Level& level : content.levels)
        EXPECT_FALSE(lootboxes.dropPlaces.at(level.name).empty()) << level.name;
}

void EditLootboxes(const ContentFolder& folder, const std::function<void(Json&)>& change) {
    folder.Edit("lootboxes.json", change);
}

// Item counts have a wider range than bonus tries, 1 to 1000 against 1 to 10. The 150 in the
// second box is well inside it and fails only because that item's minCount is 200. A weight of
// exactly 0 is refused, so that lower bound is exclusive.
TEST(CityAndBonusesFilesTest, EachLootboxMistakeIsReportedOnceWithItsPath) {
    ExpectEachReportedOnce({
        {"missing file",
         [](auto& f) { f.Remove("lootboxes.json"); },
         {"lootboxes.json", "", "file not found"}},
        {"count above a thousand",
         [](auto& f) { EditLootboxes(f, [](Json& j) { j["lootboxes"][0]["items"][0]["maxCount"] = 1001; }); },
         {"lootboxes.json", "lootboxes[0].items[0].maxCount", "must be between 1 and 1000, got 1001"}},
        {"most below fewest",
         [](auto& f) { EditLootboxes(f, [](Json& j) { j["lootboxes"][1]["items"][0]["maxCount"] = 150; }); },
         {"lootboxes.json", "lootboxes[1].items[0].maxCount", "must be at least minCount (200), got 150"}},
        {"weight of nothing",
         [](auto& f) { EditLootboxes(f, [](Json& j) { j["lootboxes"][2]["weight"] = 0; }); },
         {"lootboxes.json", "lootboxes[2].weight", "must be more than 0"}},
        {"item type twice",
         [](auto& f) {
             EditLootboxes(f, [](Json& j) { j["lootboxes"][0]["items"][1]["bonusType"] = "Radiation"; });
         },
         {"lootboxes.json", "lootboxes[0].items[1].bonusType",
          "duplicate bonus type \"Radiation\" (also lootboxes[0].items[0])"}},
        {"unknown tier",
         [](auto& f) { EditLootboxes(f, [](Json& j) { j["lootboxes"][0]["lootboxType"] = "Platinum"; }); },
         {"lootboxes.json", "lootboxes[0].lootboxType", "unknown lootbox type \"Platinum\""}},
        {"a level without drop places",
         [](auto& f) { EditLootboxes(f, [](Json& j) { j["dropPlaces"].erase("OldTown"); }); },
         {"lootboxes.json", "dropPlaces", "no drop places for level \"OldTown\""}},
        {"drop places of no level",
         [](auto& f) {
             // The list holds one complete x, y, z place, so the level name is the only thing
             // wrong with it.
             EditLootboxes(f, [](Json& j) { j["dropPlaces"]["Atlantis"] = Json::parse("[[0, 0, 1]]"); });
         },
         {"lootboxes.json", "dropPlaces.Atlantis", "no level named \"Atlantis\" in levels.json"}},
        {"a drop place of two numbers",
         [](auto& f) {
             // Only the second place is replaced, so the path ends in that entry's index and not
             // at the level.
             EditLootboxes(f, [](Json& j) { j["dropPlaces"]["Harbor"][1] = Json::parse("[0, 1]"); });
         },
         {"lootboxes.json", "dropPlaces.Harbor[1]", "expected 3 numbers (x, y, z), got 2"}},
    });
}

}  // namespace
