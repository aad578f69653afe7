#include "engine/platform/JsonText.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonTextTest, NestingBeyondTheLimitIsAParseErrorAndLeavesTheValue) {
    nlohmann::ordered_json value = 7;
    std::string error;
    EXPECT_TRUE(ParseJson(Nested(kJsonDepthLimit), value, error));
    for (const std::string& deep :
         {Nested(kJsonDepthLimit + 1), "{\"a\":" + Nested(kJsonDepthLimit) + "}", Nested(100000)}) {
        SCOPED_TRACE(deep.size());
        value = 7;
        EXPECT_FALSE(ParseJson(deep, value, error));
        EXPECT_EQ(error, "nested deeper than 256 levels");
        EXPECT_EQ(value, 7);
    }
    nlohmann::json sorted;  // the input script's kind of value goes through the same check
    EXPECT_FALSE(ParseJson(Nested(100000), sorted, error));
}

TEST(JsonTextTest, ParseErrorsReadWithoutTheLibrarysPrefix) {
    nlohmann::ordered_json value;
    std::string error;
    EXPECT_FALSE(ParseJson("{\"a\":", value, error));
    EXPECT_EQ(error.rfind("parse error at line 1, column 6", 0), 0u) << error;
}

TEST(JsonTextTest, NumbersBeyondADoubleAreAParseErrorNotAThrow) {
    for (const char* text : {"1e999", R"({"coinCount":-1e999})", R"([{"t":1E400}])"}) {
        SCOPED_TRACE(text);
        nlohmann::ordered_json value = 7;
        nlohmann::json sorted = 7;
        std::string error;
        EXPECT_FALSE(ParseJson(text, value, error));
        EXPECT_NE(error.find("number overflow"), std::string::npos) << error;
        EXPECT_EQ(value, 7);
        EXPECT_FALSE(ParseJson(text, sorted, error));
    }
}

// A key given again keeps its first place and takes its last value, as with the library, whatever
// the values hold; each repeat is listed by the path it stands at.
TEST(JsonTextTest, DuplicateKeysAreListedByPath) {
    struct Case {
        std::string text;
        std::vector<std::string> duplicates;
    };
    // Wide enough that its keys are looked up through an index.
    std::string wide = "{";
    for (int k = 0; k < 100; ++k) wide += "\"k" + std::to_string(k) + "\":" + std::to_string(k) + ",";
    wide += R"("k3":-1,"k99":{"a":0,"a":1}})";
    const Case cases[] = {
        {wide, {"k3", "k99", "k99.a"}},
        {R"({"a":1,"levels":[{},{"name":"x","name":"y"}],"a":2})", {"levels[1].name", "a"}},
        {R"({"a":[1,2],"b":0,"a":{"c":[3],"c":4}})", {"a", "a.c"}},
        {R"([[{"k":1}],[{"k":1},{"j":0,"k":1,"k":[2]}]])", {"[1][1].k"}},
        {R"({"x":{"y":1,"y":{"z":1,"z":2}},"w":{"x":0}})", {"x.y", "x.y.z"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        JsonDocument document;
        std::string error;
        std::vector<std::string> duplicates;
        ASSERT_TRUE(ParseJson(test.text, document, error, &duplicates));
        EXPECT_EQ(duplicates, test.duplicates);
        const auto expected = nlohmann::ordered_json::parse(test.text);
        EXPECT_EQ(ToLibraryJson(document.root()).dump(), expected.dump());  // key order too
        nlohmann::json sorted;
        ASSERT_TRUE(ParseJson(test.text, sorted, error));
        EXPECT_EQ(sorted, nlohmann::json::parse(test.text));
    }
}

// The kind of every value in the document, numbers told apart (signed, unsigned, decimal).
std::string Kinds(const nlohmann::ordered_json& value) {
    std::string kinds = std::to_string(static_cast<int>(value.type()));
    for (const auto& element : value) {
        if (value.is_structured()) kinds += "(" + Kinds(element) + ")";
    }
    return kinds;
}

// Whatever path a text takes through the reader, the value and the error are the library's own.
TEST(JsonTextTest, ReadsEveryTextAsTheLibraryDoes) {
    const char* texts[] = {
        R"({"name":"Harbor","size":[1,-2,0,-0,3.5,-0.25,1e3,2E-2,1.5e+2],"on":true,"off":false,"x":null})",
        " \t\r\n[ {} , [ ] , \"\" ]\n ",
        R"({"escapes":"a\"b\\c\/d\b\f\n\r\te"})",
        R"(["\u00e9t\u00E9", "caf\u00e9", "\ud83d\ude00"])",  // \u escapes: the library's path
        "[\"\xc3\xa9t\xc3\xa9\", \"\x7f\"]",                  // bytes beyond ASCII, and DEL
        "\xef\xbb\xbf{\"bom\":1}",
        "[9007199254740993, 123456789012345678, 1234567890123456789, 18446744073709551615]",
        "[18446744073709551616, -9223372036854775808, -9223372036854775809]",
        "[0.1, 5e-324, 2.2250738585072014e-308, -1.7976931348623157e308]",
        "",
        "  ",
        "[1,]",
        R"({"a":1,})",
        R"({"a" 1})",
        R"({a:1})",
        "[01]",
        "[-]",
        "[1.]",
        "[.5]",
        "[1e]",
        "[+1]",
        "[tru]",
        "[nulls]",
        "[1 2]",
        "{} {}",
        "[\"a\tb\"]",  // a raw tab inside a string
        R"(["\x"])",
        R"(["\u12"])",
        "\"open",
        "[1e999]",
        "[\"\xff\"]",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::string libraryError;
        nlohmann::ordered_json expected;
        try {
            expected = nlohmann::ordered_json::parse(text);
        } catch (const nlohmann::ordered_json::exception& e) {
            libraryError = e.what();
        }
        nlohmann::ordered_json value = 7;
        std::string error;
        const bool read = ParseJson(text, value, error);
        EXPECT_EQ(read, libraryError.empty());
        if (read) {
            EXPECT_EQ(value, expected);
            EXPECT_EQ(Kinds(value), Kinds(expected));
        } else {
            EXPECT_EQ(value, 7);
            EXPECT_NE(error, "");
            EXPECT_EQ(libraryError.substr(libraryError.find("] ") + 2), error);
        }
        nlohmann::json sorted;
        EXPECT_EQ(ParseJson(text, sorted, error), libraryError.empty());
    }
}

// A document is kept in blocks that grow as it is read; values, keys and texts cross from one to the next.
TEST(JsonTextTest, ADocumentLargerThanItsBlocksIsReadWhole) {
    std::string text = "[\"" + std::string(40000, 'x') + "\"";
    for (int i = 0; i < 3000; ++i)
        text += R"(,{"name":"building)" + std::to_string(i) + R"(","size":[1,2.5,-3]})";
    text += "]";
    JsonDocument document;
    std::string error;
    ASSERT_TRUE(ParseJson(text, document, error)) << error;
    EXPECT_EQ(ToLibraryJson(document.root()), nlohmann::ordered_json::parse(text));
}

TEST(JsonTextTest, Int32OfTakesOnlyWholeNumbersThatFit) {
    struct Case {
        const char* text;
        std::optional<int32_t> expected;
    };
    const Case cases[] = {
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"18446744073709551615", std::nullopt},  // read as -1 by a plain signed get
        {"1e30", std::nullopt},
        {"2.0", std::nullopt},
        {"\"5\"", std::nullopt},
        {"true", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Int32Of(nlohmann::ordered_json::parse(c.text)), c.expected);
    }
}

}  // namespace
}  // namespace engine
