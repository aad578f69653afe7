/*
 * Checks the enemy settings, first as bundled and then damaged one value at a time. The first test
 * takes the parameters from BundledContent and looks at the kinds and the spawn points together.
 * The second runs a table of edits to enemies.json through LoadContent and compares the last error
 * with the row's path and message.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "content/ContentLoader.h"
#include "support/ContentFolder.h"

using namespace Marnivo;
using testing_support::ContentFolder;
using testing_support::ErrorLines;
using Json = ContentFolder::Json;

namespace {

TEST(EnemiesFileTest, BundledEnemiesHaveEveryKindAndPointsOfEachKindAndArrival) {
    const EnemyParameters& enemies = testing_support::BundledContent().enemies;
    for (EnemyType type : {EnemyType::apcMini, EnemyType::apc, EnemyType::tank}) {
        SCOPED_TRACE(ToString(type));
        const EnemyKind* kind = enemies.Find(type);
        ASSERT_TRUE(kind);
        // Bullet damage may stay the same from one difficulty to the next but must not drop.
        EXPECT_LE(kind->bulletDamageNormal, kind->bulletDamageHM1);
        EXPECT_LE(kind->bulletDamageHM1, kind->bulletDamageHM2);
        int points = 0, airdrops = 0;
        for (const SpawnPointParameters& point : enemies.spawnPoints) {
            // The comparisons add 0 or 1, so an airdrop point of this kind is counted in both
            // sums.
            points += point.enemyType == type;
            airdrops += point.enemyType == type && point.spawnMode == SpawnMode::airdrop;
        }
        // Since airdrops are part of points, a larger total means that at least one point brings
        // this kind in another way. Four points with four airdrops would fail.
        EXPECT_GT(points, airdrops);
        EXPECT_GT(airdrops, 0);
    }
}

TEST(EnemiesFileTest, EachEnemyMistakeIsReportedOnceWithItsPath) {
    // A row holds an edit and the error that must come last. Rows that leave out count expect
    // exactly one error.
    struct Case {
        const char* what;
        std::function<void(Json&)> damage;
        const char* path;  // of the last error
        const char* message;
        size_t count = 1;
    };
    // Only the row with a kind given twice sets count to 2: turning the third kind into a second
    // "apc" also leaves "tank" without an entry, and the missing tank is the error compared.
    const Case cases[] = {
        {"no rate", [](Json& j) { j["kinds"][0]["shotsPerMinute"] = 0; }, "kinds[0].shotsPerMinute",
         "must be more than 0"},
        {"empty clip", [](Json& j) { j["kinds"][1]["shotsInClip"] = 0; }, "kinds[1].shotsInClip",
         "must be more than 0"},
        {"a point that brings nothing", [](Json& j) { j["spawnPoints"][2]["enemyType"] = "none"; },
         "spawnPoints[2].enemyType", "none brings no enemy"},
        {"unknown kind", [](Json& j) { j["spawnPoints"][0]["enemyType"] = "jeep"; },
         "spawnPoints[0].enemyType", "unknown enemy type \"jeep\""},
        {"unknown arrival", [](Json& j) { j["spawnPoints"][0]["spawnMode"] = "teleport"; },
         "spawnPoints[0].spawnMode", "unknown spawn mode \"teleport\""},
        {"off the avenue", [](Json& j) { j["spawnPoints"][1]["across"] = 1.5; }, "spawnPoints[1].across",
         "must be between -1 and 1"},
        {"a kind twice, so one missing", [](Json& j) { j["kinds"][2]["type"] = "apc"; }, "kinds",
         "missing enemy type \"tank\"", 2},
        {"three guns", [](Json& j) { j["kinds"][2]["guns"] = 3; }, "kinds[2].guns", "at most 2"},
        {"no laser cooldown", [](Json& j) { j["laser"]["shotCooldown"] = 0; }, "laser.shotCooldown",
         "must be more than 0"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ContentFolder folder;
        folder.Edit("enemies.json", test.damage);
        const ContentLoadResult result = LoadContent(folder.path());
        EXPECT_FALSE(result.content.has_value());
        // back() needs at least one element, so an empty list must end the test here; the exact
        // number is checked afterwards.
        ASSERT_FALSE(result.errors.empty());
        EXPECT_EQ(result.errors.size(), test.count) << ::testing::PrintToString(ErrorLines(result.errors));
        const ContentError& error = result.errors.back();
        EXPECT_EQ(error.file, "enemies.json");
        EXPECT_EQ(error.path, test.path);
        EXPECT_THAT(error.message, ::testing::StartsWith(test.message));
    }
}

}  // namespace
