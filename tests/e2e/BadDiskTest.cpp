#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "e2e/ProgramRun.h"
#include "engine/core/Debug.h"
#include "support/ScopedAdKey.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunVorgan;
using testing_support::TempFolder;

constexpr int kExitNotSaved = 3;
constexpr uid_t kNobody = 65534;

// What a run of the program left: its exit code and its error lines about the save record (analytics
// that cannot be written either say so on a line of their own).
struct RunResult {
    int exitCode = 0;
    int recordErrors = 0;
};

RunResult RunProgram(std::vector<std::string> args, const fs::path& dataFolder) {
    engine::LogCapture log;
    args.insert(args.end(), {"--data-dir", dataFolder.string(), "--quiet"});
    const auto run = RunVorgan(args);
    RunResult result{run.exitCode, 0};
    for (const engine::LogLine& line : log.Lines()) {
        const bool aboutTheRecord = line.text.find("state.json") != std::string::npos ||
                                    line.text.find("Persistent data") != std::string::npos;
        result.recordErrors += line.level == engine::LogLevel::Error && aboutTheRecord;
    }
    return result;
}

// A small file system of its own (root only), so that a test can fill it or make it read-only.
class SmallDisk {
public:
    SmallDisk(const fs::path& where, const char* size) : where_(where) {
        fs::create_directories(where_);
        mounted_ = ::geteuid() == 0 && ::mount("tmpfs", where_.c_str(), "tmpfs", 0, size) == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    bool MakeReadOnly() {
        return ::mount(nullptr, where_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    // Takes every free byte.
    void Fill() const {
        std::ofstream filler(where_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
        filler.close();
        std::ofstream last(where_ / "filler-tail", std::ios::binary);  // the last partial block
        while (last.put('x')) {
        }
    }

private:
    fs::path where_;
    bool mounted_ = false;
};

class BadDiskTest : public ::testing::Test {
protected:
    // A data folder holding the record of a first start.
    fs::path Played(const fs::path& dataFolder) {
        EXPECT_EQ(RunProgram({"start"}, dataFolder).exitCode, 0);
        oldRecord = folder.Read(fs::relative(dataFolder / "state.json", folder.path()));
        EXPECT_FALSE(oldRecord.empty());
        return dataFolder;
    }
    // The two commands whose job is to save: a level played to its end (which saves several times, each
    // failure on a line of its own) and a restore (one save). Neither may touch the old record.
    void ExpectSavesRefused(const fs::path& data) {
        const RunResult play = RunProgram({"play", "--level", "0"}, data);
        EXPECT_EQ(play.exitCode, kExitNotSaved);
        EXPECT_GE(play.recordErrors, 1);
        EXPECT_EQ(ReadFile(data / "state.json"), oldRecord);

        const fs::path copy = folder / "copy.json";
        folder.Write("copy.json", R"({"coinCount":777,"version_2_0_0":true})");
        const RunResult restore = RunProgram({"save", "restore", copy.string()}, data);
        EXPECT_EQ(restore.exitCode, 1);
        EXPECT_EQ(restore.recordErrors, 1);
        EXPECT_EQ(ReadFile(data / "state.json"), oldRecord);
        for (const std::string& name : TempFolder::NamesIn(data))
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;  // no half-written temporary stays
    }
    std::string ReadFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    testing_support::ScopedAdKey adKey;
    TempFolder folder;
    std::string oldRecord;
};

TEST_F(BadDiskTest, AReadOnlyFolderKeepsTheOldRecordAndTheRunSaysItDidNotSave) {
    SmallDisk disk(folder / "disk", "size=1m");
    const fs::path data = Played(folder / "disk" / "data");
    if (disk.mounted()) {
        ASSERT_TRUE(disk.MakeReadOnly());
    } else if (::geteuid() != 0) {
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    } else {
        GTEST_SKIP() << "as root without a mount of its own, no folder is read-only";
    }
    ExpectSavesRefused(data);
    if (!disk.mounted()) fs::permissions(data, fs::perms::owner_all);
}

TEST_F(BadDiskTest, AFullDiskKeepsTheOldRecordAndTheRunSaysItDidNotSave) {
    SmallDisk disk(folder / "disk", "size=256k");
    if (!disk.mounted())
        GTEST_SKIP() << "a full disk needs a small file system of its own, which only root can mount";
    const fs::path data = Played(folder / "disk" / "data");
    disk.Fill();
    ExpectSavesRefused(data);
}

// Root reads whatever the permissions say, so as root the start runs as nobody in a child process.
TEST_F(BadDiskTest, AnUnreadableFileIsKeptWholeAsideAndLoggedOnce) {
    const fs::path data = Played(folder / "data");
    fs::permissions(data / "state.json", fs::perms::none);
    const bool asNobody = ::geteuid() == 0;
    if (asNobody) {
        fs::permissions(folder.path(), fs::perms::all);
        for (const auto& entry : fs::recursive_directory_iterator(data))
            ::chown(entry.path().c_str(), kNobody, kNobody);
        ::chown(data.c_str(), kNobody, kNobody);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (asNobody && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) std::_Exit(100);
        const RunResult start = RunProgram({"start"}, data);
        std::_Exit(start.exitCode * 10 + std::min(start.recordErrors, 9));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0 * 10 + 1) << "exit code * 10 + error lines";  // a fresh record was saved
    fs::permissions(data / "state.damaged-1.json", fs::perms::owner_read);
    EXPECT_EQ(ReadFile(data / "state.damaged-1.json"), oldRecord);
    EXPECT_TRUE(fs::is_regular_file(data / "state.json"));
}

}  // namespace
