/*
 * Checks how the saved player record gets through launches, old or damaged files and failed saves.
 * The tests put a state.json into a temporary folder or leave it out, then build a Launch on that
 * folder, which loads and repairs the record in its first frame. They compare the live
 * PersistentDataManager with what they expect, and often the file text as well, because some
 * changes reach the disk at start-up and others wait for the next Save. Where a test launches more
 * than once on a folder, the earlier Launch goes out of scope first, since the record is reached
 * through one global instance.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/platform/Files.h"
#include "support/RootObject.h"
#include "support/TestWorld.h"

using namespace Marnivo;
using testing_support::MakeRootObject;
using testing_support::RootData;
using testing_support::TempFolder;
using testing_support::TestWorld;

namespace {

// One launch of the game on a data folder: the root object comes to life and runs its first frame.
struct Launch {
    // The world is built in the initialiser list because the body already needs it: MakeRootObject
    // is handed only the data, so the world has to be in place by then. When the constructor
    // returns, loading and the version step are over and the record can be checked.
    explicit Launch(const std::filesystem::path& folder, const RootData& data = {}) : world(folder) {
        MakeRootObject(data);
        world.Frame();
    }
    // Looks the record up through the global instance on each call, so it is to be used only while
    // this Launch is alive.
    PersistentDataManager& record() { return *PersistentDataManager::Instance(); }
    TestWorld world;
};

class SaveRecordTest : public ::testing::Test {
protected:
    // Launches of one test share this folder, which is how a later launch finds what an earlier
    // one wrote. GoogleTest builds a new fixture for each test, so no file passes from one test to
    // another.
    std::filesystem::path StateFile() const { return folder.path() / "state.json"; }
    TempFolder folder;
};

// Compares the whole text, so key order, spacing and starting values are all pinned: a new field
// in the record means a change to this string. One level and one monster keep it short.
TEST_F(SaveRecordTest, FirstLaunchWritesTheFreshRecordInTheFileFormat) {
    RootData data;
    data.levels = RootData::DefaultLevels(1);
    // The catalogue's own flag decides what a fresh record has open; it comes back below as the
    // first "unlocked":true.
    data.levels[0].unlocked = true;
    data.monsters.resize(1);
    Launch launch(folder.path(), data);
    EXPECT_EQ(
        folder.Read("state.json"),
        R"({"coinCount":0,"rageCount":1,"firebreathCount":3,"timesLaunched":0,"soundMuted":false,)"
        R"("levelData":[{"unlocked":true,"freeplay":false,"starsEarned":[false,false,false,false,false],)"
        R"("starsEarnedHM1":[false,false,false,false,false],"starsEarnedHM2":[false,false,false,false,false],)"
        R"("enemyStarEarned":false,"enemyStarEarnedHM1":false,"enemyStarEarnedHM2":false}],)"
        R"("vorganStats":{"magnetLevel":0,"speedLevel":0,"firebreathLevel":0,"rageLevel":0,"hpLevel":0,)"
        R"("timerLevel":0,"hpRefillLevel":0},"dailyReward":{"lastRewardClaimedTime":"","rewardsInRow":0,)"
        R"("daysRewarded":0},"persistentMonsterData":[{"unlocked":true}],"version_2_0_0":true,)"
        R"("selectedMonster":0,"askedRateUs":false,"askedRateUsCount":0,"controls":1,"reviveCount":0})");
    const engine::AnalyticsEvent* start = launch.world.analytics->Last("game_start");
    // Stops the test here if the event was not sent, because the next lines dereference the
    // pointer.
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(std::get<int32_t>(*start->Find("rage_count")), 1);
    EXPECT_EQ(std::get<int32_t>(*start->Find("firebreath_count")), 3);
}

// The count goes 0, 1, 2. The first launch leaves 0 in the file, the second loads it, counts to 1
// and saves, and the third counts to 2 in memory while the file still says 1.
TEST_F(SaveRecordTest, LaterLaunchesCountAndKeepTheFilesValues) {
    { Launch first(folder.path()); }
    {
        Launch second(folder.path());
        second.record().coinCount = 77;
        // Without this save the third launch would load 0 again and reach only 1, and the 77 coins
        // would be lost.
        second.record().Save();
        EXPECT_EQ(second.record().timesLaunched, 1);
    }
    Launch third(folder.path());
    EXPECT_EQ(third.record().timesLaunched, 2);
    EXPECT_EQ(third.record().coinCount, 77);  // no version bonus: the flag was set at the first launch
    // Start-up itself does not save the count; only the next save writes it.
    EXPECT_NE(folder.Read("state.json").find(R"("timesLaunched":1)"), std::string::npos);
}

// A file without the version flag gets 5000 coins if it has been launched before: 10 + 5000 = 5010
// for stored counts of 1 and 4. With a stored count of 0 the flag is set but the coins stay at 10.
TEST_F(SaveRecordTest, VersionBonusGoesOnceToRecordsFromOlderVersions) {
    struct Case {
        int timesLaunchedInFile;
        int expectedCoins;
    };
    for (const Case& c : {Case{0, 10}, Case{1, 5010}, Case{4, 5010}}) {
        folder.Write("state.json",
                     R"({"coinCount":10,"timesLaunched":)" + std::to_string(c.timesLaunchedInFile) + "}");
        {
            // The test never calls Save, so the second launch can see the bonus and the flag only
            // if start-up wrote them itself. If the flag were not written, the coins would grow by
            // another 5000 at the next launch.
            Launch launch(folder.path());
            EXPECT_EQ(launch.record().coinCount, c.expectedCoins) << c.timesLaunchedInFile;
            EXPECT_TRUE(launch.record().version_2_0_0);
        }
        Launch again(folder.path());
        EXPECT_EQ(again.record().coinCount, c.expectedCoins);
    }
}

TEST_F(SaveRecordTest, OldFilesAndChangedCataloguesAreCompleted) {
    // Written before the hard modes existed, with one level more than the catalogue has now.
    folder.Write(
        "state.json",
        R"({"levelData":[{"unlocked":true,"starsEarned":[true,false,true]},{"unlocked":true},)"
        R"({"unlocked":true},{"unlocked":true}],"persistentMonsterData":[{"unlocked":true}],"oldKey":5})");
    RootData data;  // three levels, three monsters
    // The file has four levels and one monster, the catalogue three of each. Loading has to drop
    // the surplus level and add two monsters, while the lists that the file does not mention are
    // filled with five false flags.
    Launch launch(folder.path(), data);
    PersistentDataManager& record = launch.record();
    ASSERT_EQ(record.levelData.size(), 3u);
    EXPECT_EQ(record.levelData[0].starsEarned, (std::vector<bool>{true, false, true}));  // kept as read
    EXPECT_EQ(record.levelData[0].starsEarnedHM1, std::vector<bool>(5, false));
    // Two of the three flags read for the first level are true, and the filled-in lists add
    // nothing.
    EXPECT_EQ(record.GetStarsCount(), 2);
    ASSERT_EQ(record.persistentMonsterData.size(), 3u);
    EXPECT_FALSE(record.persistentMonsterData[1].unlocked);  // the roster grew: new monsters wait for the map
    // Saving writes the fields the record knows, so a key that it has no field for does not come
    // back.
    record.Save();
    EXPECT_EQ(folder.Read("state.json").find("oldKey"), std::string::npos);
}

// All cases must end alike: the damage is logged, the old text is found unchanged under a new
// name, and a fresh record takes its place. One bad value condemns the whole file; nothing is
// picked out of the readable part.
TEST_F(SaveRecordTest, ADamagedFileIsKeptAsideAndTheGameStartsFresh) {
    struct Case {
        const char* name;
        std::string text;
    };
    // An empty file counts as damage and not as a first launch. The two 32-bit cases lie just one
    // step outside the range, whose ends are -2147483648 and 2147483647. The nested case opens
    // 100000 arrays, which must end as a damaged file and not as an exhausted stack.
    const Case cases[] = {
        {"empty", ""},
        {"truncated", R"({"coinCount":120,"rageCount":2,"levelData":[{"unlo)"},
        {"not JSON", "this is not a save file"},
        {"wrong types", R"({"coinCount":"lots","rageCount":2})"},
        {"not an object", "[1,2,3]"},
        {"wrong element", R"({"levelData":[5]})"},
        // The JSON library reads the largest unsigned number as -1 when asked for a signed one.
        {"beyond 64-bit signed", R"({"coinCount":18446744073709551615})"},
        {"beyond 32 bits", R"({"rageCount":2147483648})"},
        {"below 32 bits", R"({"rageCount":-2147483649})"},
        {"nested too deep", R"({"dailyReward":)" + std::string(100000, '[') + std::string(100000, ']') + "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case keeps the expected name at number 1; in a shared folder the file
        // set aside by the case before would still be there.
        TempFolder own;
        own.Write("state.json", c.text);
        // Has to stand before the Launch, because the messages are logged while the record loads.
        engine::LogCapture log;
        Launch launch(own.path());
        EXPECT_TRUE(log.Contains("Persistent data corrupted"));
        EXPECT_EQ(own.Read("state.damaged-1.json"), c.text);
        EXPECT_TRUE(log.Contains("state.damaged-1.json"));
        // The fresh record, playable: first level and first monster open, starting charges.
        PersistentDataManager& record = launch.record();
        // Two of the cases hold a readable rageCount of 2, so a 1 here shows that the fresh record
        // took nothing from the damaged file.
        EXPECT_EQ(record.rageCount, 1);
        EXPECT_EQ(record.timesLaunched, 0);
        ASSERT_EQ(record.levelData.size(), 3u);
        EXPECT_TRUE(record.levelData[0].unlocked);
        EXPECT_TRUE(record.persistentMonsterData[0].unlocked);
        EXPECT_EQ(record.selectedMonster, 0);
        EXPECT_NE(own.Read("state.json").find(R"("rageCount":1,)"),
                  std::string::npos);  // the version step saved
        EXPECT_FALSE(record.SaveFailed());
    }
}

TEST_F(SaveRecordTest, AnUnreadableFileIsMovedAsideBeforeAnythingSaves) {
    // Exists, but cannot be read as a file (a folder stands in for a file that root could still read).
    std::filesystem::create_directories(StateFile() / "progress");
    engine::LogCapture log;
    Launch launch(folder.path());
    // The message differs from the one for damaged text: here nothing could be read at all, so
    // there was nothing to judge.
    EXPECT_TRUE(log.Contains("Persistent data missing"));
    // The obstacle is renamed as a whole, with its content, and not deleted.
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "state.damaged-1.json" / "progress"));
    EXPECT_TRUE(launch.record().levelData[0].unlocked);
    // Moving the folder away frees the name, so the save made during start-up can put a real file
    // there.
    EXPECT_TRUE(std::filesystem::is_regular_file(StateFile()));
    EXPECT_FALSE(launch.record().SaveFailed());
}

// With no way to keep a copy, the record must leave the file alone: a save would replace 900 coins
// with a fresh record. The game still runs, but Save reports failure.
TEST_F(SaveRecordTest, AFileThatCanNeitherBeReadNorMovedIsNeverSavedOver) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads and renames whatever the permissions say";
    folder.Write("state.json", R"({"coinCount":900})");
    namespace fs = std::filesystem;
    // Taking away the file's own permissions stops the reading. Renaming depends on the folder
    // instead, so the next line takes away the folder's write permission and leaves just enough to
    // find the file by name.
    fs::permissions(StateFile(), fs::perms::none);
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    engine::LogCapture log;
    {
        Launch launch(folder.path());
        EXPECT_TRUE(log.Contains("Persistent data missing"));
        EXPECT_TRUE(log.Contains("Could not move aside file"));
        EXPECT_TRUE(log.Contains("will not be saved over"));
        launch.record().Save();
        EXPECT_TRUE(launch.record().SaveFailed());
    }
    // The rights come back once the launch is over, so that the text can be compared and the
    // temporary folder can be deleted.
    fs::permissions(folder.path(), fs::perms::owner_all);
    fs::permissions(StateFile(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(folder.Read("state.json"), R"({"coinCount":900})");
}

TEST_F(SaveRecordTest, LeftoversOfInterruptedSavesAreClearedAtStart) {
    // 999999999 is above any process id the system hands out: that save's process is gone.
    folder.Write("state.json.tmp-999999999-4", R"({"coinCount":)");
    // The file is dated an hour back, so the test does not depend on how the clean-up treats a
    // file written a moment ago.
    std::filesystem::last_write_time(folder.path() / "state.json.tmp-999999999-4",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    Launch launch(folder.path());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "state.json.tmp-999999999-4"));
}

TEST_F(SaveRecordTest, StoredCountsStopAtTheLimitInsteadOfWrapping) {
    // A record from an older version at the top of its balance gets the version bonus; the launch count
    // is already at the limit.
    folder.Write("state.json", R"({"coinCount":2147483000,"timesLaunched":2147483647})");
    // 2147483000 + 5000 is 2147488000, which is 4353 above the 32-bit limit and would turn
    // negative if it wrapped. One more launch on top of 2147483647 would do the same.
    Launch launch(folder.path());
    EXPECT_EQ(launch.record().coinCount, 2147483647);
    EXPECT_EQ(launch.record().timesLaunched, 2147483647);
    EXPECT_NE(folder.Read("state.json").find(R"("coinCount":2147483647,)"), std::string::npos);
}

TEST_F(SaveRecordTest, OutOfRangeValuesFromDiskStayInBounds) {
    folder.Write(
        "state.json",
        R"({"coinCount":-50,"selectedMonster":7,"controls":9,"vorganStats":{"speedLevel":-3},)"
        R"("levelData":[{"starsEarned":[true,true,true,true,true,true,true],"starsEarnedHM1":[true],)"
        R"("starsEarnedHM2":[]}],"version_2_0_0":true})");
    engine::LogCapture log;
    Launch launch(folder.path());
    PersistentDataManager& record = launch.record();
    // Negative amounts and upgrade levels are raised to 0, here from -50 and -3. An unknown
    // control scheme falls back to Swipe and is logged with the number that was read.
    EXPECT_EQ(record.coinCount, 0);
    EXPECT_EQ(record.controls, Controls::Swipe);
    EXPECT_EQ(record.vorganStats.speedLevel, 0);
    EXPECT_EQ(record.GetStarsCount(), 8);  // seven flags, one in hard1, the missing ones read false
    // The stored choice of 7 has no entry in a catalogue of three monsters, so the lookup falls
    // back to the first one instead of reading past the end.
    EXPECT_EQ(GameManager::gm->GetMonsterSettings(), &GameManager::gm->monsterData[0]);
    EXPECT_TRUE(log.Contains("controls was 9"));
}

// The accepted range is 0 to 7, both ends included: 7 is a normal value after the last claim,
// while 8 and -1 are set back to 0.
TEST_F(SaveRecordTest, TheDailyRungAfterTheSeventhClaimLoadsQuietly) {
    const std::pair<int, int> cases[] = {{7, 7}, {8, 0}, {-1, 0}};  // stored, loaded
    for (const auto& [stored, loaded] : cases) {
        SCOPED_TRACE(stored);
        folder.Write("state.json", R"({"dailyReward":{"daysRewarded":)" + std::to_string(stored) +
                                       R"(},"version_2_0_0":true})");
        engine::LogCapture log;
        Launch launch(folder.path());
        EXPECT_EQ(launch.record().dailyReward.daysRewarded, loaded);
        // Checks both directions: a changed value must be logged, and an accepted one must not be.
        EXPECT_EQ(log.Contains("daysRewarded was"), stored != loaded);
    }
}

// Sets the first `stars` flags across the levels: task stars of each mode, then the enemy stars.
void GiveStars(PersistentDataManager& record, int stars) {
    for (PersistentLevelData& level : record.levelData) {
        // Starts from a default level, so earlier stars are gone, and so is an unlocked flag set
        // before this call.
        level = PersistentLevelData{};
        for (auto* list : {&level.starsEarned, &level.starsEarnedHM1, &level.starsEarnedHM2}) {
            // The count runs down across lists and levels. With 20 stars, the first level takes 15
            // task stars and 3 enemy stars, and the second takes the last 2 in its first list.
            // Three levels hold 54, so the 50 used below fit.
            for (size_t j = 0; j < list->size() && stars > 0; ++j, --stars) (*list)[j] = true;
        }
        for (bool* flag : {&level.enemyStarEarned, &level.enemyStarEarnedHM1, &level.enemyStarEarnedHM2}) {
            if (stars > 0) *flag = true, --stars;
        }
    }
}

TEST_F(SaveRecordTest, StarsRateUsAndFirstPlay) {
    Launch launch(folder.path());
    PersistentDataManager& record = launch.record();
    EXPECT_EQ(record.GetStarsCount(), 0);
    EXPECT_TRUE(record.FirstPlayMode());
    GiveStars(record, 18);
    EXPECT_EQ(record.GetStarsCount(), 18);
    EXPECT_EQ(record.levelData[1].starsEarned[0], false);  // one level holds 18
    EXPECT_FALSE(record.FirstPlayMode());
    // Takes the stars away again, so that the second unlocked level is the only thing left that
    // can end first play.
    GiveStars(record, 0);
    record.levelData[0].unlocked = record.levelData[1].unlocked = true;
    EXPECT_FALSE(record.FirstPlayMode());  // two unlocked levels

    // The question may be shown when at least two monsters are open, it was not marked as asked,
    // and the stars reach 10 x count + 15: 15 for a count of 0 and 35 for 2. In 32 bits a count of
    // 429496729 would wrap to a threshold of 9 and 2147483647 to 5, and 50 stars would pass both.
    struct Case {
        int unlockedMonsters, stars, askedCount;
        bool asked, expected;
    };
    // 10 x count + 15 must not wrap around to a small threshold for a huge count read from disk.
    const Case cases[] = {{1, 50, 0, false, false},         {2, 14, 0, false, false},
                          {2, 15, 0, false, true},          {2, 34, 2, false, false},
                          {2, 35, 2, false, true},          {3, 50, 0, true, false},
                          {3, 50, 429496729, false, false}, {3, 50, 2147483647, false, false}};
    for (const Case& c : cases) {
        // Each round sets everything the rule depends on, so the result of a case does not hang on
        // the ones before it.
        for (size_t i = 0; i < record.persistentMonsterData.size(); ++i) {
            record.persistentMonsterData[i].unlocked = static_cast<int>(i) < c.unlockedMonsters;
        }
        GiveStars(record, c.stars);
        record.askedRateUsCount = c.askedCount;
        record.askedRateUs = c.asked;
        EXPECT_EQ(record.MayShowRateUs(), c.expected)
            << c.unlockedMonsters << " " << c.stars << " " << c.askedCount;
    }
}

TEST_F(SaveRecordTest, ResetReturnsStartingValuesAndKeepsTheRest) {
    { Launch first(folder.path()); }
    // A second launch brings timesLaunched to 1, so the check below can tell a kept count from one
    // that was set back to 0.
    Launch launch(folder.path());
    PersistentDataManager& record = launch.record();
    record.coinCount = 900;
    record.rageCount = 7;
    record.vorganStats.hpLevel = 3;
    record.controls = Controls::ScreenButtons;
    record.selectedMonster = 2;
    record.levelData[1].unlocked = true;
    record.levelData[1].starsEarned[2] = true;
    record.reviveCount = 4;
    record.Save();

    // The reset and the refill are two steps: after the first the data counts as not saved, and
    // the second puts starting values into the record in memory. The values set above differ from
    // the starting ones, so a field that was missed would show.
    record.ResetSavedData();
    EXPECT_FALSE(record.IsDataSaved());
    record.FillInitialData();
    EXPECT_EQ(record.coinCount, 0);
    EXPECT_EQ(record.rageCount, 1);
    EXPECT_EQ(record.vorganStats.hpLevel, 0);
    EXPECT_EQ(record.controls, Controls::Swipe);
    EXPECT_EQ(record.selectedMonster, 0);
    // The level closes again although its star below is kept: access and achievements are treated
    // separately.
    EXPECT_FALSE(record.levelData[1].unlocked);
    EXPECT_TRUE(record.levelData[1].starsEarned[2]);  // stars stay
    EXPECT_EQ(record.reviveCount, 4);
    EXPECT_EQ(record.timesLaunched, 1);
    EXPECT_FALSE(record.IsDataSaved());  // written only at the next save
}

TEST_F(SaveRecordTest, AFailedSaveIsLoggedAndKeepsTheRecord) {
    Launch launch(folder.path());
    // Something that cannot be replaced stands where the save goes.
    std::filesystem::remove(StateFile());
    // A folder with something in it cannot be replaced by a file, so the write fails even for
    // root, which permissions alone would not achieve.
    std::filesystem::create_directories(StateFile() / "in-the-way");
    engine::LogCapture log;
    launch.record().coinCount = 5;
    // The flag reports the last attempt, not the state of the disk: it stays false until Save has
    // run into the obstacle.
    EXPECT_FALSE(launch.record().SaveFailed());
    launch.record().Save();
    EXPECT_TRUE(launch.record().SaveFailed());
    EXPECT_TRUE(log.Contains("Could not write file"));
    EXPECT_TRUE(std::filesystem::is_directory(StateFile() / "in-the-way"));
    EXPECT_EQ(launch.record().coinCount, 5);
}

}  // namespace
