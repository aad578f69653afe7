/*
 * Runs the start, play and save commands and judges them by exit code, printed text and the files
 * left in the data folder. A restore must either swap the records completely, keeping the old one
 * under a new name, or change nothing.
 */
#include <gtest/gtest.h>

#include "e2e/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

using testing_support::RunVorgan;
using testing_support::TempFolder;

// Differs from the 1 of a refused restore: the command did its work but its record could not be
// stored.
constexpr int kExitNotSaved = 3;

class SaveCommandTest : public ::testing::Test {
protected:
    testing_support::ProgramRun Run(std::vector<std::string> args) {
        // The options go behind the command words, so a caller passes just those, as in
        // Run({"save", "show"}).
        args.insert(args.end(), {"--data-dir", folder.path().string(), "--quiet"});
        return RunVorgan(std::move(args));
    }
    TempFolder folder;
};

TEST_F(SaveCommandTest, ARunWhoseSaveFailedSaysSoInItsExitCode) {
    // A plain file takes the place of the data folder, so no state.json can be created below it.
    folder.Write("not-a-folder", "");
    const std::string dataDir = (folder / "not-a-folder").string();
    const std::vector<std::string> commands[] = {{"start"}, {"play", "--level", "1"}};
    for (std::vector<std::string> command : commands) {
        SCOPED_TRACE(command[0]);
        // RunVorgan is called directly because Run would add the fixture's own, writable folder.
        command.insert(command.end(), {"--data-dir", dataDir, "--quiet"});
        const auto run = RunVorgan(command);
        EXPECT_EQ(run.exitCode, kExitNotSaved);
        EXPECT_FALSE(run.out.empty());  // the game itself ran to the end
    }
}

TEST_F(SaveCommandTest, RestorePutsBackACleanCopyAndKeepsTheRecordItReplaces) {
    ASSERT_EQ(Run({"start"}).exitCode, 0);
    const std::string current = folder.Read("state.json");
    const std::string kept = R"({"coinCount":777,"timesLaunched":4,"version_2_0_0":true})";
    folder.Write("state.damaged-1.json", kept);

    const auto run = Run({"save", "restore", (folder / "state.damaged-1.json").string()});
    EXPECT_EQ(run.exitCode, 0);
    // Compared as text, so a restore that parsed and rewrote the record in another layout would
    // fail here.
    EXPECT_EQ(folder.Read("state.json"), kept);
    EXPECT_EQ(folder.Read("state.replaced-1.json"), current);
    EXPECT_NE(run.out.find("state.replaced-1.json"), std::string::npos);
    EXPECT_NE(Run({"save", "show"}).out.find("\"coinCount\": 777"), std::string::npos);
}

TEST_F(SaveCommandTest, RestoreRefusesACopyThatDoesNotReadCleanly) {
    struct Case {
        const char* name;
        std::optional<std::string> text;  // none: no such file
    };
    // The number in the fourth case is valid JSON but exceeds a signed 64-bit integer. The fifth
    // parses well but is an array, not an object.
    const Case cases[] = {
        {"missing", std::nullopt},      {"empty", ""},
        {"torn", R"({"coinCount":12)"}, {"out of range", R"({"coinCount":18446744073709551615})"},
        {"not a record", "[1,2]"},
    };
    // Not JSON on purpose: a refusal has to leave even this text untouched.
    folder.Write("state.json", "the current record");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the copy of the case before, so a case without text really has no file.
        std::filesystem::remove(folder / "copy.json");
        if (c.text) folder.Write("copy.json", *c.text);
        EXPECT_EQ(Run({"save", "restore", (folder / "copy.json").string()}).exitCode, 1);
        EXPECT_EQ(folder.Read("state.json"), "the current record");
        // The copy is checked before the current record is moved aside, so a refusal leaves no
        // replaced file.
        EXPECT_FALSE(std::filesystem::exists(folder / "state.replaced-1.json"));
    }
}

}  // namespace
