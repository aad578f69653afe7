/*
 * Checks window options at two levels: ParseWindowSize on bare text, then the whole window command
 * run through RunVorgan with bad arguments. Both tests walk a table, and SCOPED_TRACE names the
 * failing row.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/window/GameWindow.h"
#include "e2e/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

TEST(WindowOptionsTest, OnlyWholeSizesWithinTheLimitsAreWindowSizes) {
    struct Row {
        const char* text;
        // Empty means the text must be refused.
        std::optional<vorgan::WindowSize> size;
    };
    // The limits are tried on the edge and one step outside it, as with 160x120 against 159x720
    // and 1280x119. In those two rows the other side is valid, so only the short one can cause the
    // refusal.
    const Row rows[] = {
        {"1280x720", vorgan::WindowSize{1280, 720}},
        {"160x120", vorgan::WindowSize{160, 120}},      // the smallest
        {"8192x8192", vorgan::WindowSize{8192, 8192}},  // the largest
        {"0x0", std::nullopt},
        {"159x720", std::nullopt},
        {"1280x119", std::nullopt},
        {"8193x720", std::nullopt},
        {"99999999999999999999x720", std::nullopt},  // beyond an int
        {"4294968576x720", std::nullopt},            // 1280 once wrapped to 32 bits
        {"-1280x720", std::nullopt},
        {"+1280x720", std::nullopt},
        {" 1280x720", std::nullopt},
        {"1280x720junk", std::nullopt},
        {"1280x720x2", std::nullopt},
        {"1280X720", std::nullopt},
        {"1280x", std::nullopt},
        {"x720", std::nullopt},
        {"", std::nullopt},
        {"garbage", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const std::optional<vorgan::WindowSize> size = vorgan::ParseWindowSize(row.text);
        // Once both sides agree, a parsed size implies an expected one, so row.size can be
        // dereferenced below. A mismatch ends the whole test, not just this row.
        ASSERT_EQ(size.has_value(), row.size.has_value());
        if (size) {
            EXPECT_EQ(size->width, row.size->width);
            EXPECT_EQ(size->height, row.size->height);
        }
    }
}

// Refused before any window opens or anything is saved: a usage line and exit 2.
TEST(WindowOptionsTest, AWindowThatCannotBeIsRefusedWithAUsageLine) {
    struct Row {
        std::vector<std::string> args;
        // A part of the error output that must appear; it need not be the full text.
        const char* said;
    };
    // In the last row -1 must be read as the value of --level, not as another option.
    const Row rows[] = {
        {{"--size", "0x0"}, "--size: expected WxH from 160x120 to 8192x8192, not '0x0'"},
        {{"--size", "100000x100000"}, "not '100000x100000'"},
        {{"--size", "garbage"}, "not 'garbage'"},
        {{"--mode", "hard1"}, "--mode requires --level"},
        {{"--level", "99"}, "Level not found: 99"},
        {{"--level", "-1"}, "Level not found: -1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.said);
        // Each row gets its own folder, so a state.json found below could only come from this run.
        testing_support::TempFolder data;
        std::vector<std::string> args = {"window", "--data-dir", data.path().string()};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const testing_support::ProgramRun run = testing_support::RunVorgan(args, &vorgan::RunGameWindow);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(row.said), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(data.path() / "state.json"));
    }
}

}  // namespace
