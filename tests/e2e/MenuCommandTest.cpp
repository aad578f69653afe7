/*
 * Runs the menu command with lists of steps and judges it by its exit code, its printed output and
 * the state.json it leaves behind. Runs within a test normally share one temporary folder, so a
 * later run picks up the record an earlier one saved; that is how purchases and gift claims are
 * shown to last. The runs start from the same fixed clock, and a script moves time on with its own
 * clock steps. The last suite needs no run at all: it calls the parser of those clock shifts
 * directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/MenuCommand.h"
#include "e2e/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

using testing_support::ProgramRun;

// A step that was understood but could not be done ends with 1; a step list that does not parse
// ends with 2, before any step is taken.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Four daily gifts a day apart: 100 + 200 + 200 + 500 rads. A new player starts in the first level.
const std::vector<std::string> kFourDailyGifts = {"back", "daily", "clock", "+24h", "daily", "clock",
                                                  "+24h", "daily", "clock", "+24h", "daily"};

// GoogleTest builds a new fixture object for each test, so the record in the folder passes between
// the runs of one test but not from test to test.
class MenuCommandTest : public ::testing::Test {
protected:
    ProgramRun Menu(const std::vector<std::string>& steps) { return MenuIn(folder.path(), steps); }
    // Takes the folder as a parameter so that a test can keep a second, independent record beside
    // the fixture's own.
    static ProgramRun MenuIn(const std::filesystem::path& dataFolder, const std::vector<std::string>& steps) {
        // The fixed clock keeps the gift countdowns independent of the machine's date. Every run
        // starts at this same moment again, even on a record that an earlier run had moved a day
        // on.
        std::vector<std::string> args = {"menu",    "--data-dir", dataFolder.string(),
                                         "--quiet", "--clock",    "2026-12-24T10:00:00.0000000+00:00"};
        args.insert(args.end(), steps.begin(), steps.end());
        return testing_support::RunVorgan(std::move(args));
    }
    // The first list is taken by value, so joining steps to it leaves a shared constant such as
    // kFourDailyGifts unchanged.
    static std::vector<std::string> Then(std::vector<std::string> first,
                                         const std::vector<std::string>& more) {
        first.insert(first.end(), more.begin(), more.end());
        return first;
    }
    // The record is searched as raw text, so the expected fragments must match its compact form,
    // with no space after a colon.
    std::string Saved() const { return folder.Read("state.json"); }

    testing_support::TempFolder folder;
};

TEST_F(MenuCommandTest, ALevelBoughtWithDailyGiftsStaysOpenWhenTheMapIsBuiltAgain) {
    // The gifts make 1000 rads and the purchase must leave 0, so this script depends on the
    // level's price as well as on the gift amounts.
    const ProgramRun bought = Menu(Then(kFourDailyGifts, {"buy-level", "2"}));
    ASSERT_EQ(bought.exitCode, 0) << bought.err;
    EXPECT_NE(bought.out.find("Added +500 rads"), std::string::npos);
    EXPECT_NE(Saved().find("\"coinCount\":0,"), std::string::npos);

    // A new launch builds the map from the record: the stars alone would keep level 2 shut.
    const ProgramRun opened = Menu({"level", "2"});
    ASSERT_EQ(opened.exitCode, 0) << opened.err;
    EXPECT_NE(opened.out.find("screen MenuMap: Normal | Free play"), std::string::npos);
}

TEST_F(MenuCommandTest, FreePlayStartsOnlyOnceBought) {
    // A step is counted together with its argument: back is 1, level 1 is 2 and mode free is 3,
    // hence "step 3" in the message.
    const ProgramRun refused = Menu({"back", "level", "1", "mode", "free"});
    EXPECT_EQ(refused.exitCode, kExitFailed);
    EXPECT_NE(refused.err.find(
                  "step 3 (mode free) cannot be done: cannot press 'Free play' (WindowPlay/ButtonFree): "
                  "covered by MapScreen/Windows/WindowPlay/FreeplayLocker"),
              std::string::npos)
        << refused.err;

    // The refused run claimed no gift, so the record it left still holds 0 rads.
    const ProgramRun short_ = Menu({"back", "buy-freeplay", "1"});
    EXPECT_EQ(short_.exitCode, kExitFailed);
    EXPECT_NE(short_.err.find("too little currency for free play of level 1 (0 rads held)"),
              std::string::npos)
        << short_.err;

    // Dropping the last three strings removes one whole "clock +24h daily" round, which leaves 100
    // + 200 + 200 = 500 rads.
    const std::vector<std::string> threeGifts(kFourDailyGifts.begin(), kFourDailyGifts.end() - 3);
    const ProgramRun started = Menu(Then(threeGifts, {"buy-freeplay", "1", "mode", "free"}));
    ASSERT_EQ(started.exitCode, 0) << started.err;
    // The text spans a line break, so the Harbor screen must come directly after the mode step.
    EXPECT_NE(started.out.find("  mode: free\n  screen Harbor:"), std::string::npos) << started.out;
}

TEST_F(MenuCommandTest, TheDailyGiftWaitsADayAfterEachClaim) {
    // Both claims happen at the same clock time: the first succeeds and the second finds the lock
    // over the button.
    const ProgramRun twice = Menu({"back", "daily", "daily"});
    EXPECT_EQ(twice.exitCode, kExitFailed);
    EXPECT_NE(twice.out.find("24:00 00"), std::string::npos);  // the lock's countdown on the map
    EXPECT_NE(twice.err.find(
                  "step 3 (daily) cannot be done: cannot press 'Daily gift' (Map/DailyButton): covered by "
                  "MapScreen/Map/DailyLock"),
              std::string::npos)
        << twice.err;

    // The first claim must have been saved although that run failed: this gift is the second one,
    // worth 200. The clock starts at 10:00 again, so +24h lands exactly on the end of the lock.
    const ProgramRun nextDay = Menu({"back", "clock", "+24h", "daily"});
    ASSERT_EQ(nextDay.exitCode, 0) << nextDay.err;
    EXPECT_NE(nextDay.out.find("Added +200 rads"), std::string::npos);
    EXPECT_NE(Saved().find("\"daysRewarded\":2"), std::string::npos);
}

// A figure of the level's summary, such as "health: " (what the monster ended with).
double SummaryFigure(const std::string& out, const std::string& label) {
    // The first occurrence counts, so the label must not appear earlier in the output with another
    // meaning.
    const size_t at = out.find(label);
    // stod reads the number and ignores what follows it, but throws if no number comes after the
    // label. A missing label gives -1.
    return at == std::string::npos ? -1 : std::stod(out.substr(at + label.size()));
}

TEST_F(MenuCommandTest, AnUpgradeBoughtOnTheMapShowsInTheNextLevelAndItsSummary) {
    const std::vector<std::string> playLevelOne = {"back", "level", "1", "mode", "normal", "play"};
    testing_support::TempFolder otherRecord;  // a fresh record of its own, the same seed
    // The baseline needs its own folder: in the fixture's, the two runs would share one record and
    // no longer compare a plain player with an upgraded one.
    const ProgramRun plain = MenuIn(otherRecord.path(), playLevelOne);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;

    const std::vector<std::string> threeGifts(kFourDailyGifts.begin(), kFourDailyGifts.end() - 3);
    const ProgramRun upgraded =
        Menu(Then(threeGifts, {"upgrade", "hp", "back", "level", "1", "mode", "normal", "play"}));
    ASSERT_EQ(upgraded.exitCode, 0) << upgraded.err;
    // One hp upgrade lifts the pool from 100 to 125.
    EXPECT_NE(upgraded.out.find("Level: 1/6 | 125 HP"), std::string::npos);
    EXPECT_NE(upgraded.out.find("| 125/125 |"), std::string::npos);  // the HUD's health at the level's start
    EXPECT_NE(plain.out.find("| 100/100 |"), std::string::npos);
    // The two runs play differently, so either may end with more health; but what was left and what was
    // taken add up to at least the pool the monster started with (hearts only add to it).
    EXPECT_GE(SummaryFigure(upgraded.out, "health: ") + SummaryFigure(upgraded.out, "damage taken: "), 125)
        << upgraded.out;
    // For example, 60 damage and 20 healed leave 100 + 20 - 60 = 60 health, and 60 + 60 = 120 is
    // still at least 100.
    EXPECT_GE(SummaryFigure(plain.out, "health: ") + SummaryFigure(plain.out, "damage taken: "), 100)
        << plain.out;
    EXPECT_NE(upgraded.out.find("left by map"), std::string::npos);
}

TEST_F(MenuCommandTest, RowsPastTheFirstPageAreBoughtAndTheOpenWindowServesTheNextStep) {
    // A run without steps is enough to make the program write a fresh record, which is then edited
    // on disk.
    ASSERT_EQ(Menu({}).exitCode, 0);
    std::string record = Saved();
    const std::string fresh = "\"coinCount\":0,";
    // Must stop the test here: replace throws when it is given the position of a text that was not
    // found.
    ASSERT_NE(record.find(fresh), std::string::npos);
    folder.Write("state.json", record.replace(record.find(fresh), fresh.size(), "\"coinCount\":5000,"));

    // No back step stands between the upgrades, so the second and third must work from the window
    // the first one opened.
    const ProgramRun bought =
        Menu({"back", "upgrade", "firebreath", "upgrade", "firebreath", "upgrade", "hp"});
    ASSERT_EQ(bought.exitCode, 0) << bought.err;
    // The closing comma keeps level 2 from also matching 20 or more.
    EXPECT_NE(Saved().find("\"firebreathLevel\":2,"), std::string::npos) << Saved();
    EXPECT_NE(Saved().find("\"hpLevel\":1,"), std::string::npos) << Saved();
}

TEST_F(MenuCommandTest, WrongStepsAreRefusedBeforeAnythingRuns) {
    const struct {
        std::vector<std::string> steps;
        const char* error;
    } cases[] = {
        {{"fly"}, "menu: 'fly' is not a step"},
        {{"back", "level"}, "menu: 'level' expects a level number as on the map (1 is the first)"},
        {{"level", "0"}, "menu: 'level 0': level expects a level number"},
        {{"upgrade", "armour"}, "menu: 'upgrade armour': upgrade expects firebreath, hp"},
        {{"clock", "tomorrow"}, "menu: 'clock tomorrow': clock expects a shift such as +24h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const ProgramRun run = Menu(c.steps);
        EXPECT_EQ(run.exitCode, kExitUsage);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        // The cases share one folder, so a record written by any of them would fail the later ones
        // too.
        EXPECT_FALSE(std::filesystem::exists(folder / "state.json"));
    }
}

}  // namespace

namespace {

TEST(MenuClockShiftTest, ReadsSignedSpansOfDaysHoursMinutesAndSeconds) {
    using namespace std::chrono;
    // The sign covers the whole span, not just its first part: -1d1s is -(86400 + 1) = -86401
    // seconds. A number without a unit, a unit without a number and a second sign all give no
    // value.
    const struct {
        const char* text;
        std::optional<seconds> shift;
    } cases[] = {
        {"+24h", 24h},
        {"-2h", -2h},
        {"+1h30m", 1h + 30min},
        {"90s", 90s},
        {"-1d1s", -86401s},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"h", std::nullopt},
        {"2", std::nullopt},
        {"1h2", std::nullopt},
        {"3w", std::nullopt},
        {"+-1h", std::nullopt},
        {"36526d", std::nullopt},  // beyond a hundred years
        {"99999999999999999999s", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Compares optionals: both must be empty, or both must hold the same number of seconds.
        EXPECT_EQ(vorgan::ParseClockShift(c.text), c.shift);
    }
}

}  // namespace
