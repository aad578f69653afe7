/*
 * Reads ads.json from a temporary folder through ReadAdSettings and checks the settings and the
 * errors. A good file changes only the values it names, while a faulty one is reported and leaves
 * the default seed in place.
 */
#include "app/AdSettingsFile.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace {

using Marnivo::ContentError;
using testing_support::TempFolder;

TEST(AdSettingsFileTest, AGoodFileSetsWhatItNamesAndNoFileKeepsTheDefaults) {
    TempFolder folder;
    std::vector<ContentError> errors;
    const engine::SimulatedAdSettings defaults;
    // The folder is still empty here, so this call reads without a file. It shares the error list
    // with the next call, and the check for no errors covers both.
    EXPECT_EQ(vorgan::ReadAdSettings(folder.path(), errors).seed, defaults.seed);

    folder.Write("ads.json", R"({"rewardedVideo": {"fillRate": 0.25, "loadDelay": 2, "viewer": "CloseEarly"},
                                 "seed": 42})");
    const engine::SimulatedAdSettings read = vorgan::ReadAdSettings(folder.path(), errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(read.rewardedVideo.fillRate, 0.25);
    EXPECT_EQ(read.rewardedVideo.loadDelay, 2.0);
    // videoLength is not in the file, though its section is: defaults are kept for each value, not
    // for a whole section.
    EXPECT_EQ(read.rewardedVideo.videoLength, defaults.rewardedVideo.videoLength);
    EXPECT_EQ(read.rewardedVideo.viewer, engine::AdViewerBehaviour::CloseEarly);
    EXPECT_EQ(read.interstitial.fillRate, defaults.interstitial.fillRate);
    EXPECT_EQ(read.seed, 42u);
}

// Each row must give exactly one error, with the path of the value at fault, or an empty path when
// the text cannot be parsed.
TEST(AdSettingsFileTest, EachMistakeIsReportedWithItsPathAndTheDefaultsStay) {
    struct Case {
        std::string text;
        std::string path;
        std::string message;  // the start of it
    };
    // 4294967296 is one above 4294967295, the highest value of 32 unsigned bits. Several rows add
    // a valid seed of 3 beside the fault, to show that even the good part of the file is dropped.
    // In the last row 1001 opening brackets meet 1001 closing ones, so only the depth is wrong.
    const Case cases[] = {
        {R"({"seed": 1e30})", "seed", "expected a whole number, got 1e+30"},
        {R"({"seed": -1})", "seed", "must be 0 or more, got -1"},
        {R"({"seed": 4294967296})", "seed", "out of range, got 4294967296"},
        {R"({"banner": {"fillRate": 1.5}, "seed": 3})", "banner.fillRate",
         "must be between 0 and 1, got 1.5"},
        {R"({"interstitial": {"loadDelay": "soon"}, "seed": 3})", "interstitial.loadDelay",
         "expected a number, got \"soon\""},
        {R"({"rewardedVideo": {"viewer": "Skip"}, "seed": 3})", "rewardedVideo.viewer",
         "expected WatchToEnd, CloseEarly or Click, got \"Skip\""},
        {R"({"rewardedVideo": {"fillrate": 0.5}, "seed": 3})", "rewardedVideo.fillrate", "unknown key"},
        {R"({"sead": 3})", "sead", "unknown key"},
        {R"({"banner": 1, "seed": 3})", "banner", "expected an object, got 1"},
        {R"({"seed": 3)", "", "not valid JSON: parse error"},
        {"[" + std::string(1000, '[') + std::string(1001, ']'), "", "not valid JSON: nested deeper than"},
    };
    for (const Case& c : cases) {
        // The cut keeps the trace short for the deeply nested row, whose text is 2002 characters
        // long.
        SCOPED_TRACE(c.text.substr(0, 60));
        TempFolder folder;
        folder.Write("ads.json", c.text);
        std::vector<ContentError> errors;
        const engine::SimulatedAdSettings read = vorgan::ReadAdSettings(folder.path(), errors);
        // The checks below read errors[0], so any other number of errors ends the test here.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, "ads.json");
        EXPECT_EQ(errors[0].path, c.path);
        // rfind with position 0 can match only at the very start, which makes this a test for a
        // prefix.
        EXPECT_EQ(errors[0].message.rfind(c.message, 0), 0u) << errors[0].message;
        EXPECT_EQ(read.seed, engine::SimulatedAdSettings{}.seed);  // nothing of a faulty file is used
    }
}

}  // namespace
