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

TEST(JsonTextTest, DuplicateKeysAreListedByPath) {
    nlohmann::ordered_json value;
    std::string error;
    std::vector<std::string> duplicates;
    ASSERT_TRUE(
        ParseJson(R"({"a":1,"levels":[{},{"name":"x","name":"y"}],"a":2})", value, error, &duplicates));
    EXPECT_EQ(duplicates, (std::vector<std::string>{"levels[1].name", "a"}));
    EXPECT_EQ(value["a"], 2);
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
