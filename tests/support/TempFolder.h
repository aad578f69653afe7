/*
 * Gives a test a folder of its own under the system's temporary directory and small helpers to
 * read, write and list files in it. The constructor makes the folder and the destructor deletes
 * it, so paths taken from it are useful only while the object lives.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace testing_support {

// A fresh, empty folder for one test, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        // Null when no test is running, in which case the name has only the process id and the
        // counter.
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "vorgan-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++);
        if (test != nullptr) name += std::string("-") + test->test_suite_name() + "-" + test->name();
        // Parameterised tests have slashes in their names, which would otherwise make nested
        // folders: "Suite/0" becomes "Suite_0".
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::temp_directory_path() / name;
        // Clears what an earlier process with the same id may have left behind.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time, while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

    // Plain stream access, independent of the code under test.
    void Write(const std::filesystem::path& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
    }
    // A missing file reads as an empty string, not as an error.
    std::string Read(const std::filesystem::path& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::set<std::string> Names() const { return NamesIn(path_); }
    static std::set<std::string> NamesIn(const std::filesystem::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename());
        return names;
    }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

}  // namespace testing_support
