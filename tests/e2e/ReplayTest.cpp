/*
 * Records a play run to run.json, replays that file and checks that the replay reports a match, a
 * difference or a refusal. Recording and replay read the same content folder, so a test can change
 * a level between the two and expect the replay to notice. The replay's exit code tells the
 * outcomes apart: 0 for a match, 1 for a difference and 2 for a record it will not accept. Tests
 * read the record as JSON to compare it with what the replay prints, or to damage it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "support/ContentFolder.h"
#include "support/ScopedAdKey.h"
#include "support/TempFolder.h"

namespace {

using testing_support::QuickLevels;
using testing_support::RunVorgan;
using Json = nlohmann::ordered_json;

class ReplayTest : public ::testing::Test {
protected:
    // The caller gives only the options that vary. The shared ones go after them and the command
    // name is put in front last, so it ends up first.
    testing_support::ProgramRun Record(std::vector<std::string> args) {
        for (const std::string& arg :
             {std::string("--content"), content.path().string(), std::string("--data-dir"),
              (folder / "data").string(), std::string("--record"), recordFile(), std::string("--quiet")})
            args.push_back(arg);
        args.insert(args.begin(), "play");
        return RunVorgan(args);
    }
    // No data folder is passed: the replay has to find the player's starting state in the record
    // itself.
    testing_support::ProgramRun Replay() const {
        return RunVorgan({"replay", recordFile(), "--content", content.path().string(), "--quiet"});
    }
    std::string recordFile() const { return (folder / "run.json").string(); }
    // The ordered JSON type keeps the file's key order, so a record that is parsed, changed in one
    // field and written back differs in its content only there.
    Json RecordJson() const { return Json::parse(folder.Read("run.json")); }

    testing_support::TempFolder folder;
    QuickLevels content;
};

TEST_F(ReplayTest, ARecordedRunReplaysToTheSameStateAndLeavesThePlayersDataAlone) {
    const testing_support::ScopedAdKey adKey;  // videos play, and the key must stay out of the record
    // Holds a key from 0.5 to 4 s with a touch drag in between. Its five lines are the five input
    // entries the second row expects in the record.
    folder.Write("keys.json",
                 "{\"t\":0.5,\"key\":\"D\",\"down\":true}\n"
                 "{\"t\":2,\"touch\":\"begin\",\"x\":100,\"y\":200}\n"
                 "{\"t\":2.5,\"touch\":\"move\",\"dx\":40,\"dy\":0}\n"
                 "{\"t\":3,\"touch\":\"end\"}\n"
                 "{\"t\":4,\"key\":\"D\",\"down\":false}\n");
    const struct {
        const char* name;
        std::vector<std::string> args;
        size_t inputLines;
        int exitCode;  // a run stopped at its limit did not finish
    } rows[] = {
        {"the bot wins a level", {"--level", "1", "--seed", "5"}, 0, 0},
        {"a script steers, stopped at a limit",
         {"--level", "2", "--seed", "9", "--input", (folder / "keys.json").string(), "--max-minutes", "0.4"},
         5,
         1},
    };
    // The rows share one data folder, so the second recording starts from the state the first one
    // saved, not from a new player.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto recorded = Record(row.args);
        ASSERT_EQ(recorded.exitCode, row.exitCode) << recorded.err;
        const Json record = RecordJson();
        EXPECT_EQ(record["input"].size(), row.inputLines);
        EXPECT_EQ(record["adKeyShape"], std::string(48, '0'));
        // Searches the whole text, not one field, so the key is caught wherever it might be
        // written. The variable must be set at this point, because find cannot take a null
        // pointer; adKey therefore has to live until the end of the test.
        EXPECT_EQ(folder.Read("run.json").find(std::getenv(testing_support::ScopedAdKey::kVariable)),
                  std::string::npos);
        // The shorter run lasts 0.4 minutes, or 24 s: checkpoints at 10 s, 20 s and the end make
        // exactly 3.
        EXPECT_GE(record["checkpoints"].size(), 3u);  // every 10 s and the end
        // Read before the replay and compared after it, to show that replaying did not touch the
        // player's saved state.
        const std::string saved = folder.Read("data/state.json");

        const auto replayed = Replay();
        EXPECT_EQ(replayed.exitCode, 0) << replayed.out << replayed.err;
        EXPECT_NE(replayed.out.find("replay matches"), std::string::npos) << replayed.out;
        // The last checkpoint's hash must be printed too, which ties the reported match to this
        // run's final state.
        const std::string endHash = record["checkpoints"].back()["hash"];
        EXPECT_NE(replayed.out.find(endHash), std::string::npos) << replayed.out;
        EXPECT_EQ(folder.Read("data/state.json"), saved);
    }
}

TEST_F(ReplayTest, AChangedContentValueIsReportedAtTheFirstDifferingTime) {
    // Half a minute: checkpoints at 10 and 20 s and the end; a run stopped at its limit exits with 1.
    ASSERT_EQ(Record({"--level", "1", "--seed", "5", "--max-minutes", "0.5"}).exitCode, 1);
    const Json record = RecordJson();
    // Changes the level that was recorded, index 1 for --level 1, so the same input now plays
    // against another countdown.
    content.Edit("levels.json", [](Json& json) { json["levels"][1]["levelTime"] = 30; });
    const auto replayed = Replay();
    EXPECT_EQ(replayed.exitCode, 1);
    EXPECT_NE(replayed.out.find("is not the recorded one"), std::string::npos) << replayed.out;
    // The time of a recorded checkpoint, one of its figures and the value the record holds for it.
    std::smatch found;
    // The four groups are the time, the figure's name, the recorded value and the replayed one.
    // The matches point into replayed.out, so that string must stay alive and unchanged while they
    // are used.
    ASSERT_TRUE(
        std::regex_search(replayed.out, found,
                          std::regex("replay differs at ([0-9.]+) s of game time: ([^:]+): (\\S+) recorded, "
                                     "(\\S+) replayed\n")))
        << replayed.out;
    const Json* checkpoint = nullptr;
    for (const Json& each : record["checkpoints"]) {
        char time[32];
        // Times are compared as text with two decimals, the way the report prints them: 10 becomes
        // "10.00". This avoids comparing rounded and exact numbers.
        std::snprintf(time, sizeof time, "%.2f", each["time"].get<double>());
        if (time == found[1].str()) checkpoint = &each;
    }
    ASSERT_NE(checkpoint, nullptr) << found[1];
    // The state holds its figures as strings, so the printed value must equal the recorded one
    // character for character.
    EXPECT_EQ((*checkpoint)["state"][found[2].str()], found[3].str());
    EXPECT_NE(found[3].str(), found[4].str());
    // Compares addresses, which works because checkpoint points into record itself and not at a
    // copy.
    EXPECT_NE(checkpoint, &record["checkpoints"].back()) << "a longer countdown shows before the end";
}

TEST_F(ReplayTest, ADamagedOrHostileRecordIsRefusedWithFileFieldAndReason) {
    // 0.2 minutes is 12 s, enough for a checkpoint at 10 s, which one of the rows below edits. No
    // script is given, so the recorded input is empty.
    ASSERT_EQ(Record({"--level", "1", "--seed", "5", "--max-minutes", "0.2"}).exitCode, 1);
    const Json good = RecordJson();
    const struct {
        const char* name;
        std::function<void(Json&)> damage;
        std::string expected;  // after "<file>: "
    } rows[] = {
        {"a path to write to", [](Json& r) { r["dataFolder"] = "/home"; }, "dataFolder: unknown key"},
        {"a negative seed", [](Json& r) { r["seed"] = -1; }, "seed: "},
        {"an unknown mode", [](Json& r) { r["play"]["mode"] = "insane"; },
         "play.mode: expected free, normal"},
        {"a level beyond the catalogue",
         [](Json& r) {
             // Both ends of the range move together, so the range stays in order and the catalogue
             // check is the one that answers.
             r["play"]["lastLevel"] = 999;
             r["play"]["firstLevel"] = 999;
         },
         "play.lastLevel: level 999 is not in the catalogue"},
        {"an input line of the wrong shape",
         [](Json& r) {
             // The recorded input is empty, so the added line becomes input[0], the index named in
             // the expected message.
             r["input"].push_back({{"t", -1}, {"key", "D"}});
         },
         "input[0]: 't' must not be negative"},
        {"a state edited under its hash", [](Json& r) { r["checkpoints"][0]["state"]["health"] = "1000"; },
         "checkpoints[0].hash: does not match the state beside it"},
        {"a wall clock that is no time", [](Json& r) { r["wallClock"] = "yesterday"; },
         "wallClock: expected a round-trip"},
        {"an ad key in the clear", [](Json& r) { r["adKeyShape"] = "3f9a0c7d"; },
         "adKeyShape: expected only"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row damages a fresh copy, so a refusal can only come from that row's own change.
        Json damaged = good;
        row.damage(damaged);
        folder.Write("run.json", damaged.dump());
        const auto replayed = Replay();
        EXPECT_EQ(replayed.exitCode, 2);
        // The message must give the file, then the field, then the reason; the rows list just the
        // part after the file name.
        EXPECT_NE(replayed.err.find(recordFile() + ": " + row.expected), std::string::npos) << replayed.err;
    }
    // Written by hand because a JSON value always dumps as complete text; this one breaks off
    // after a key.
    folder.Write("run.json", "{\"replay\": 1, \"seed\": ");
    const auto truncated = Replay();
    EXPECT_EQ(truncated.exitCode, 2);
    EXPECT_NE(truncated.err.find(recordFile() + ": not valid JSON"), std::string::npos) << truncated.err;
}

}  // namespace
