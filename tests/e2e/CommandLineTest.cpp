/*
 * Runs the program with help requests and faulty command lines and checks which stream answers.
 * Help exits with 0 and goes to standard output; usage errors exit with 2, explain themselves on
 * the error stream and leave standard output empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/ProgramRun.h"

namespace {

using testing_support::RunVorgan;

constexpr int kExitUsage = 2;

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(CommandLineTest, TheProgramsHelpListsEveryCommand) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"--help"}, {"-h"}}) {
        SCOPED_TRACE(args.front());
        const testing_support::ProgramRun run = RunVorgan(args);
        EXPECT_EQ(run.exitCode, 0);
        // The line break, two spaces and trailing space match an entry in the command list, so
        // "play" is not found inside "replay" or in running text.
        for (const char* command : {"start", "play", "campaign", "bench", "save", "replay", "validate",
                                    "menu", "window", "balance"})
            EXPECT_TRUE(Has(run.out, std::string("\n  ") + command + " ")) << command << "\n" << run.out;
    }
}

// Only the command named on the command line is set up: its help must still be whole, and another
// command's options must still be refused.
TEST(CommandLineTest, ACommandsHelpShowsItsOwnOptionsAndNoOthers) {
    // The notShown option belongs to another command or to a subcommand: "save --help" lists show,
    // reset and restore, while --data-dir appears one level down under "save show".
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> shows;
        std::string notShown;
    } rows[] = {
        {{"start", "--help"}, {"--data-dir", "--seed", "--quiet", "--ads-fill", "--ads-viewer"}, "--level"},
        {{"play", "--help"}, {"--levels", "--max-minutes", "--record", "--ads-viewer"}, "--days"},
        {{"save", "--help"}, {"show", "reset", "restore"}, "--data-dir"},
        {{"save", "show", "--help"}, {"--data-dir", "--quiet"}, "--seed"},
        {{"balance", "merge", "--help"}, {"folders", "--out"}, "--jobs"},
        {{"menu", "--help"}, {"--clock", "Steps: level N"}, "--level"},
    };
    for (const auto& row : rows) {
        // The word before --help names the row, so each row needs at least two arguments.
        SCOPED_TRACE(row.args[row.args.size() - 2]);
        const testing_support::ProgramRun run = RunVorgan(row.args);
        EXPECT_EQ(run.exitCode, 0);
        for (const std::string& part : row.shows) EXPECT_TRUE(Has(run.out, part)) << part << "\n" << run.out;
        EXPECT_FALSE(Has(run.out, row.notShown)) << run.out;
    }
}

TEST(CommandLineTest, MisplacedMissingOrForeignArgumentsAreUsageErrors) {
    // An option placed before the command is refused even when that command knows it, as with
    // --data-dir ahead of start.
    const struct {
        std::vector<std::string> args;
        std::string says;
    } rows[] = {
        {{}, "A subcommand is required"},
        {{"strat"}, "A subcommand is required"},
        {{"save"}, "A subcommand is required"},
        {{"--data-dir", "x", "start"}, "not expected: x --data-dir"},
        {{"start", "--level", "3"}, "not expected: 3 --level"},
        {{"start", "play", "--level", "1"}, "not expected"},
        {{"start", "--data-dir"}, "--data-dir: 1 required TEXT missing"},
        {{"bench", "--level", "1", "--levels", "1-2"}, "--level excludes --levels"},
        {{"window", "--mode", "hard1"}, "--mode requires --level"},
        {{"balance", "merge"}, "folders is required"},
        {{"replay"}, "file is required"},
    };
    for (const auto& row : rows) {
        // The expected message labels the row because the first row has no arguments to take a
        // label from.
        SCOPED_TRACE(row.says);
        const testing_support::ProgramRun run = RunVorgan(row.args);
        EXPECT_EQ(run.exitCode, kExitUsage);
        EXPECT_TRUE(Has(run.err, row.says)) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

}  // namespace
