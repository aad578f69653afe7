/*
 * Exercises the JSON-backed settings store through real files in a temporary folder. A store loads
 * its file when constructed, setters change memory alone, and Save writes the file, so the tests
 * build a second store on the same path to prove what reached the disk. Unusable content is moved
 * aside to settings.damaged-1.json, which leaves the original name free for the next save. Each
 * LogCapture is created before the store whose constructor it watches.
 */
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

TEST(SettingsTest, SavedValuesReadBackInInsertionOrder) {
    testing_support::TempFolder folder;
    const auto file = folder / "settings.json";
    {
        Settings settings(file);
        settings.SetInt("sound", 1);
        settings.SetString("language", "de");
        settings.SetInt("level", std::numeric_limits<int32_t>::min());
        settings.SetString("removed", "x");
        settings.SetInt("sound", 0);  // keeps its place
        settings.DeleteKey("removed");
        EXPECT_FALSE(std::filesystem::exists(file)) << "setters must not write";
        ASSERT_TRUE(settings.Save());
    }

    // ordered_json keeps the keys as the file has them. Plain nlohmann::json would sort them into
    // language, level, sound and hide a wrong order.
    const auto written = nlohmann::ordered_json::parse(folder.Read("settings.json"));
    EXPECT_EQ(written.dump(), R"({"sound":0,"language":"de","level":-2147483648})");

    // Listens to the load and to the reads below, so the fallback for the missing key has to be
    // silent as well.
    LogCapture log;
    const Settings loaded(file);
    EXPECT_EQ(loaded.GetInt("sound", 7), 0);
    EXPECT_EQ(loaded.GetString("language"), "de");
    EXPECT_EQ(loaded.GetInt("level"), std::numeric_limits<int32_t>::min());
    EXPECT_FALSE(loaded.HasKey("removed"));
    EXPECT_EQ(loaded.GetString("missing", "fallback"), "fallback");
    EXPECT_TRUE(log.Empty());
}

TEST(SettingsTest, ValuesOfTheWrongKindReadAsTheDefaultAndSurviveSaving) {
    testing_support::TempFolder folder;
    // The integers sit at or past the int32 limits: 2147483647 fits, 2147483648 and -2147483649
    // miss by one, and the last is the largest uint64. 3.0 is whole, yet JSON parses it as
    // floating point, so it counts as the wrong kind too.
    const std::string text =
        R"({"max":2147483647,"big":2147483648,"low":-2147483649,"huge":18446744073709551615,)"
        R"("half":2.5,"whole":3.0,"digits":"7","flag":true,"list":[1]})";
    folder.Write("settings.json", text);
    Settings settings(folder / "settings.json");

    EXPECT_EQ(settings.GetInt("max", -1), 2147483647);
    for (const char* key : {"big", "low", "huge", "half", "whole", "digits", "flag", "list"}) {
        EXPECT_EQ(settings.GetInt(key, -1), -1) << key;
        EXPECT_TRUE(settings.HasKey(key)) << key;
    }
    EXPECT_EQ(settings.GetString("max", "none"), "none");
    EXPECT_EQ(settings.GetString("digits"), "7");

    ASSERT_TRUE(settings.Save());
    // Parsed values are compared, so different whitespace in the saved text does not matter.
    EXPECT_EQ(nlohmann::ordered_json::parse(folder.Read("settings.json")),
              nlohmann::ordered_json::parse(text));
}

TEST(SettingsTest, DamagedFileStartsEmptyAndIsKeptAside) {
    // Covers an empty file, an object cut short, valid JSON whose root is not an object, and a
    // good object with text after it. A parser that stopped at the closing brace would accept that
    // last one.
    for (const std::string damaged : {"", "{\"sound\":1", "[1,2]", "42", "\"text\"", "{\"a\":1} trailing"}) {
        SCOPED_TRACE(damaged);
        testing_support::TempFolder folder;
        const auto file = folder / "settings.json";
        folder.Write("settings.json", damaged);

        LogCapture log;
        Settings settings(file);

        EXPECT_FALSE(settings.HasKey("sound"));
        EXPECT_EQ(log.Count("Settings file damaged: " + file.string()), 1);
        EXPECT_EQ(log.Lines().at(0).level, LogLevel::Warning);
        EXPECT_EQ(folder.Read("settings.damaged-1.json"), damaged);

        settings.SetInt("sound", 1);
        ASSERT_TRUE(settings.Save());
        EXPECT_EQ(Settings(file).GetInt("sound"), 1);
        EXPECT_EQ(folder.Read("settings.damaged-1.json"), damaged);
    }
}

TEST(SettingsTest, UnreadableFileIsMovedAsideBeforeAnySaveCouldReplaceIt) {
    testing_support::TempFolder folder;
    const auto file = folder / "settings.json";
    std::filesystem::create_directories(file /
                                        "inside");  // exists, but no read gets through (not even root's)

    LogCapture log;
    Settings settings(file);
    EXPECT_TRUE(log.Contains("Could not read settings file " + file.string()));
    // The inner folder shows that the entry was moved whole, not deleted and made anew.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "settings.damaged-1.json" / "inside"));
    settings.SetInt("sound", 1);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(Settings(file).GetInt("sound"), 1);
}

TEST(SettingsTest, MissingFileIsEmptyAndQuiet) {
    testing_support::TempFolder folder;
    LogCapture log;
    const Settings settings(folder / "settings.json");
    EXPECT_FALSE(settings.HasKey("sound"));
    EXPECT_EQ(settings.GetInt("sound", 1), 1);
    EXPECT_TRUE(log.Empty());
    // Neither loading nor reading may create the file.
    EXPECT_TRUE(folder.Names().empty());
}

// The settings store once crashed every start on this file: printing or copying it recursed too deep.
TEST(SettingsTest, DeeplyNestedFileIsDamagedNotACrash) {
    testing_support::TempFolder folder;
    const auto file = folder / "settings.json";
    // The brackets balance, so this is well-formed JSON and only its depth of 100000 arrays can
    // get it refused.
    const std::string deep =
        R"({"result_gdpr":1,"x":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    folder.Write("settings.json", deep);

    LogCapture log;
    Settings settings(file);
    EXPECT_TRUE(log.Contains("Settings file damaged: " + file.string() + ": nested deeper than"));
    // The whole file is dropped, not just the deep value: result_gdpr was 1 in it and now reads as
    // 0.
    EXPECT_EQ(settings.GetInt("result_gdpr"), 0);
    settings.SetInt("result_gdpr", 1);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(Settings(file).GetInt("result_gdpr"), 1);
    EXPECT_EQ(folder.Read("settings.damaged-1.json"), deep);
}

}  // namespace
}  // namespace engine
