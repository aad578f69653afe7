/*
 * Checks which folder is chosen for the game's data from the environment, and how folders are
 * created. Environment variables belong to the whole process, so each case sets them through
 * scoped objects.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using testing_support::ScopedEnv;

TEST(DataFolderTest, DefaultFollowsXdgThenHomeThenTheWorkingFolder) {
    struct Case {
        const char* dataHome;
        const char* home;
        std::filesystem::path expected;
    };
    // A relative or empty XDG_DATA_HOME is passed over just like a missing one, and HOME decides.
    const Case cases[] = {
        {"/data", "/home/player", "/data/vorgan"},
        {"relative/data", "/home/player", "/home/player/.local/share/vorgan"},
        {"", "/home/player", "/home/player/.local/share/vorgan"},
        {nullptr, "/home/player", "/home/player/.local/share/vorgan"},
        {nullptr, nullptr, "./vorgan-data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.string());
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultDataFolder(), c.expected);
    }
}

TEST(DataFolderTest, EnsureFolderCreatesParentsAndFailsOnAFile) {
    testing_support::TempFolder folder;
    folder.Write("taken", "a file");

    EXPECT_TRUE(EnsureFolder(folder / "a" / "b"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a" / "b"));
    // A folder that already exists counts as success.
    EXPECT_TRUE(EnsureFolder(folder / "a" / "b"));

    LogCapture log;
    EXPECT_FALSE(EnsureFolder(folder / "taken"));
    EXPECT_FALSE(EnsureFolder(folder / "taken" / "inner"));
    // The path of the inner folder contains that of the file, so this one search counts both
    // failures.
    EXPECT_EQ(log.Count((folder / "taken").string()), 2);
}

}  // namespace
}  // namespace engine
