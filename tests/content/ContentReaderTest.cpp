#include "content/ContentReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/JsonText.h"
#include "support/TempFolder.h"

using namespace Marnivo;

namespace {

std::vector<std::string> Paths(const std::vector<ContentError>& errors) {
    std::vector<std::string> paths;
    for (const ContentError& error : errors) paths.push_back(error.path);
    return paths;
}

// What was read is kept in a mask up to 64 members and in a list beyond: both sides of the switch.
TEST(ContentReaderTest, EveryMemberLeftUnreadIsReportedInFileOrderHoweverWideTheObject) {
    for (const size_t width : {3, 64, 65, 130}) {
        SCOPED_TRACE(width);
        std::string text = R"({"wide": {)";
        for (size_t i = 0; i < width; ++i)
            text += (i ? "," : "") + ("\"k" + std::to_string(i) + "\": ") + std::to_string(i);
        text += "}}";
        testing_support::TempFolder folder;
        std::ofstream(folder.path() / "wide.json") << text;

        std::vector<ContentError> errors;
        ContentReader reader("wide.json", errors);
        ASSERT_TRUE(reader.Open(folder.path()));
        ContentObject file(reader, reader.root(), "");
        ContentObject wide(reader, *file.Get("wide"), file.PathOf("wide"));
        // Backwards, against the file's order, leaving out the second member and the last.
        for (size_t i = width - 1; i-- > 0;) {
            if (i == 1) continue;
            int32_t value = -1;
            EXPECT_TRUE(wide.Read(("k" + std::to_string(i)).c_str(), value));
            EXPECT_EQ(value, static_cast<int32_t>(i));
        }
        int32_t absent = 0;
        EXPECT_FALSE(wide.Read("absent", absent));
        wide.Finish();
        file.Finish();
        EXPECT_THAT(Paths(errors),
                    ::testing::ElementsAre("wide.absent", "wide.k1", "wide.k" + std::to_string(width - 1)));
    }
}

// The file's top object has no name of its own, unlike a key spelled "".
TEST(ContentReaderTest, AnEmptyKeyIsNamedAsTheFileSpellsIt) {
    testing_support::TempFolder folder;
    std::ofstream(folder.path() / "empty.json") << R"({"": 1, "a": {"": 2, "b": [0, {"": 3}]}})";
    std::vector<ContentError> errors;
    ContentReader reader("empty.json", errors);
    ASSERT_TRUE(reader.Open(folder.path()));
    ContentObject file(reader, reader.root(), "");
    ContentObject a(reader, *file.Get("a"), file.PathOf("a"));
    const ContentPath b = a.PathOf("b");
    const ContentPath element = b.Index(1);
    ContentObject inList(reader, (*a.List("b"))[1], element);
    inList.Finish();
    a.Finish();
    file.Finish();
    EXPECT_THAT(Paths(errors), ::testing::ElementsAre("a.b[1].", "a.", ""));
}

// The deepest document the reader takes is read and freed like any other.
TEST(ContentReaderTest, AFileNestedToTheLimitIsRead) {
    testing_support::TempFolder folder;
    const int lists = engine::kJsonDepthLimit - 1;  // inside the top object
    std::ofstream(folder.path() / "deep.json")
        << R"({"deep": )" << std::string(lists, '[') << std::string(lists, ']') << "}";
    std::vector<ContentError> errors;
    ContentReader reader("deep.json", errors);
    ASSERT_TRUE(reader.Open(folder.path()));
    ContentObject file(reader, reader.root(), "");
    EXPECT_NE(file.List("deep"), nullptr);
    file.Finish();
    EXPECT_TRUE(errors.empty());
}

}  // namespace
