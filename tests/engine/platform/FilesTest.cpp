/*
 * Checks the file helpers that saves rely on: atomic writing, reading, deleting, moving a damaged
 * file aside and clearing up temporary files. Each test works in its own temporary folder and
 * often compares the full set of names in it, so a stray file fails the test as surely as wrong
 * content. Failures show in the return value, and the log is captured to check what is reported.
 */
#include "engine/platform/Files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "engine/core/Debug.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using Names = std::set<std::string>;

TEST(FilesTest, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
    testing_support::TempFolder folder;
    const auto file = folder / "save" / "state.json";
    // The length is given because the text holds a zero byte, where a plain C string would end.
    // The line break and the 0xff byte show that nothing is translated on the way.
    const std::string binary("a\0b\r\n\xff", 6);

    // The save folder does not exist yet, so the write has to create it. This text is longer than
    // the next, so any remains of it would show.
    ASSERT_TRUE(Files::WriteAllTextAtomic(file, "first version, rather long"));
    ASSERT_TRUE(Files::WriteAllTextAtomic(file, binary));

    EXPECT_EQ(folder.Read(file), binary);
    EXPECT_EQ(Files::ReadAllText(file), binary);
    EXPECT_EQ(folder.Names(), Names{"save"});
    EXPECT_EQ(testing_support::TempFolder::NamesIn(file.parent_path()), Names{"state.json"});
}

TEST(FilesTest, FailedWriteKeepsTheOldFileRemovesTheTemporaryAndLogsOnce) {
    testing_support::TempFolder folder;
    // A name so long that the temporary file beside it cannot be created.
    const std::string longName(250, 'x');
    folder.Write(longName, "old");
    folder.Write("plain-file", "not a folder");
    std::filesystem::create_directory(folder / "a-folder");

    // The targets fail for different reasons: the temporary name is too long, the parent is a
    // plain file, and a folder stands where the file should go. For the first, 250 characters fit
    // the usual limit of 255, but a suffix such as .tmp-1-0 adds at least 8.
    for (const auto& target :
         {folder / longName, folder / "plain-file" / "state.json", folder / "a-folder"}) {
        SCOPED_TRACE(target.string());
        // Made anew for each target, so that the count of one line holds for every failure by
        // itself.
        LogCapture log;
        EXPECT_FALSE(Files::WriteAllTextAtomic(target, "new"));
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Error);
        EXPECT_NE(lines[0].text.find(target.string()), std::string::npos);
    }

    EXPECT_EQ(folder.Read(longName), "old");
    EXPECT_EQ(folder.Read("plain-file"), "not a folder");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a-folder"));
    // No name has been added, so no temporary file was left behind.
    EXPECT_EQ(folder.Names(), (Names{longName, "plain-file", "a-folder"}));
}

TEST(FilesTest, ReadAllTextIsEmptyForMissingFilesAndFoldersWithoutLogging) {
    testing_support::TempFolder folder;
    LogCapture log;
    EXPECT_EQ(Files::ReadAllText(folder / "missing.json"), std::nullopt);
    // A folder gives no value rather than an empty text, which would look like an empty file.
    EXPECT_EQ(Files::ReadAllText(folder.path()), std::nullopt);
    EXPECT_TRUE(log.Empty());
}

TEST(FilesTest, DeleteIsTrueOnceTheFileIsGone) {
    testing_support::TempFolder folder;
    folder.Write("state.json", "{}");

    EXPECT_TRUE(Files::Exists(folder / "state.json"));
    EXPECT_TRUE(Files::Delete(folder / "state.json"));
    EXPECT_FALSE(Files::Exists(folder / "state.json"));
    // The file is already gone, and that still counts as success: the result tells whether the
    // file is absent, not whether this call removed it.
    EXPECT_TRUE(Files::Delete(folder / "state.json"));
}

TEST(FilesTest, MoveAsideTakesTheFirstFreeNumberAndNeverReplaces) {
    testing_support::TempFolder folder;
    folder.Write("state.json", "damaged one");
    folder.Write("state.damaged-2.json", "kept earlier");

    EXPECT_EQ(Files::MoveAside(folder / "state.json", "damaged"), folder / "state.damaged-1.json");
    folder.Write("state.json", "damaged two");
    // Numbers 1 and 2 are taken by now, so the search goes on to 3. The number stands before the
    // extension.
    EXPECT_EQ(Files::MoveAside(folder / "state.json", "damaged"), folder / "state.damaged-3.json");

    EXPECT_FALSE(Files::Exists(folder / "state.json"));
    EXPECT_EQ(folder.Read("state.damaged-1.json"), "damaged one");
    EXPECT_EQ(folder.Read("state.damaged-2.json"), "kept earlier");
    EXPECT_EQ(folder.Read("state.damaged-3.json"), "damaged two");
}

TEST(FilesTest, MoveAsideOfAMissingFileFails) {
    testing_support::TempFolder folder;
    LogCapture log;
    EXPECT_EQ(Files::MoveAside(folder / "missing.json", "damaged"), std::nullopt);
    EXPECT_TRUE(log.Contains("Could not move aside file"));
    EXPECT_TRUE(log.Contains("missing.json"));
    // A failed move must not leave an empty file under the new name.
    EXPECT_EQ(folder.Names(), Names{});
}

TEST(FilesTest, MoveAsideKeepsEvenWhatCannotBeRead) {
    testing_support::TempFolder folder;
    std::filesystem::create_directories(folder / "state.json" / "inside");  // no read could copy this
    // The folder has to arrive with its content, which a rename does without reading anything.
    EXPECT_EQ(Files::MoveAside(folder / "state.json", "damaged"), folder / "state.damaged-1.json");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "state.damaged-1.json" / "inside"));
}

TEST(FilesTest, LeftoverTemporariesOfDeadSavesGoAndEverythingElseStays) {
    testing_support::TempFolder folder;
    // 999999999 is above any process id the system hands out: that writer is gone.
    const Names leftovers = {"state.json.tmp-999999999-0", "settings.json.tmp-999999999-17"};
    // To be removed, a name needs a file name, the marker, a process id and a number, with nothing
    // after them, and that process must be gone. Each entry here breaks one of these conditions.
    const Names kept = {
        "state.json",
        "state.json.tmp-999999999-fresh",                        // not the saver's form
        "notes.tmp-999999999-1.txt",                             // not the saver's form
        ".tmp-999999999-1",                                      // no file name before the marker
        "state.json.tmp-" + std::to_string(::getppid()) + "-0",  // its writer is still running
        "state.json.tmp-" + std::to_string(::getpid()) + "-0",   // this process's own
    };
    const auto beforeThisProcess = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const std::string& name : leftovers) folder.Write(name, "half a save");
    for (const std::string& name : kept) folder.Write(name, "keep");
    for (const std::string& name : leftovers)
        std::filesystem::last_write_time(folder / name, beforeThisProcess);
    // The kept files are made just as old, so they survive because of their names or their writers
    // and not because they are recent.
    for (const std::string& name : kept) std::filesystem::last_write_time(folder / name, beforeThisProcess);
    // Stamped well after the start: file times are coarser than the clock.
    folder.Write("state.json.tmp-999999999-1", "written after this process started");
    // This name has the right form and a dead writer, so its late time stamp is the only thing
    // that keeps it.
    std::filesystem::last_write_time(folder / "state.json.tmp-999999999-1",
                                     std::filesystem::file_time_type::clock::now() + std::chrono::minutes(1));

    EXPECT_EQ(Files::RemoveLeftoverTemporaries(folder.path()), 2);

    Names expected = kept;
    expected.insert("state.json.tmp-999999999-1");
    // Comparing all names shows which two went, where the count alone would not.
    EXPECT_EQ(folder.Names(), expected);
}

}  // namespace
}  // namespace engine
