/*
 * Checks two receivers of analytics events: one that appends each event to a file as a line of
 * JSON, and one that keeps events in memory for queries. The file tests compare the whole file
 * text, so key order, spacing, escaping and line ends all count. They also cover a file that
 * cannot be written and one whose last line was cut short.
 */
#include "engine/platform/Analytics.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// Mixes the value kinds with awkward content: a negative number, quotes that need escaping and a
// letter beyond ASCII. The float 0.1f must come out as 0.1, not as the longer digits it gets when
// widened to double.
const AnalyticsEvent kLevelEnd{"level_end",
                               {{"won", true},
                                {"level", int32_t{-3}},
                                {"time", 0.1f},
                                {"monster", std::string("Rex \"big\" \u00e9")},
                                {"score", 2.5f}}};

TEST(AnalyticsTest, JsonLinesSinkAppendsOneCompactLinePerEventWithParamsInOrder) {
    testing_support::TempFolder folder;
    // A line from an earlier run, which must survive because the sink appends.
    folder.Write("analytics.jsonl", "{\"event\":\"earlier\",\"params\":{}}\n");
    JsonLinesAnalyticsSink sink(folder / "analytics.jsonl");

    sink.Send(kLevelEnd);
    sink.Send({"app_start", {}});

    EXPECT_EQ(folder.Read("analytics.jsonl"),
              "{\"event\":\"earlier\",\"params\":{}}\n"
              "{\"event\":\"level_end\",\"params\":{\"won\":true,\"level\":-3,\"time\":0.1,"
              "\"monster\":\"Rex \\\"big\\\" \u00e9\",\"score\":2.5}}\n"
              "{\"event\":\"app_start\",\"params\":{}}\n");
}

TEST(AnalyticsTest, JsonLinesSinkLogsAFailedWriteOnceAndCarriesOn) {
    testing_support::TempFolder folder;
    folder.Write("plain-file", "");
    // A plain file stands where the parent folder should be, so the log file cannot be opened.
    JsonLinesAnalyticsSink sink(folder / "plain-file" / "analytics.jsonl");

    LogCapture log;
    sink.Send(kLevelEnd);
    sink.Send(kLevelEnd);

    // Two failed sends give one line: the sink reports the first failure and stays quiet after it.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains("analytics.jsonl"));
}

TEST(AnalyticsTest, MemorySinkAnswersWhatWasSent) {
    MemoryAnalyticsSink sink;
    sink.Send({"level_start", {{"level", int32_t{1}}}});
    sink.Send(kLevelEnd);
    // Same name with a different level, so that Last can be told apart from a first match.
    sink.Send({"level_start", {{"level", int32_t{2}}}});

    EXPECT_EQ(sink.Names(), (std::vector<std::string>{"level_start", "level_end", "level_start"}));
    EXPECT_EQ(sink.Count("level_start"), 2);
    EXPECT_EQ(sink.Count("revive"), 0);
    ASSERT_NE(sink.Last("level_start"), nullptr);
    EXPECT_EQ(*sink.Last("level_start")->Find("level"), AnalyticsValue(int32_t{2}));
    EXPECT_EQ(sink.Last("revive"), nullptr);

    const AnalyticsEvent& end = *sink.Last("level_end");
    EXPECT_EQ(*end.Find("monster"), AnalyticsValue(std::string("Rex \"big\" \u00e9")));
    EXPECT_EQ(end.Find("missing"), nullptr);
}

TEST(AnalyticsTest, JsonLinesSinkEndsATornLastLineBeforeAppending) {
    struct Case {
        const char* before;
        const char* after;
    };
    // A line break is added only when the file has text that does not end in one; an empty file
    // gets no blank first line.
    const Case cases[] = {
        {"", ""},
        {"{\"event\":\"earlier\",\"params\":{}}\n", "{\"event\":\"earlier\",\"params\":{}}\n"},
        {"{\"event\":\"cut off", "{\"event\":\"cut off\n"},  // killed mid-write
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        testing_support::TempFolder folder;
        folder.Write("analytics.jsonl", c.before);
        JsonLinesAnalyticsSink sink(folder / "analytics.jsonl");
        sink.Send({"app_start", {}});
        // The second send shows that the repair is not repeated between the sink's own lines.
        sink.Send({"app_start", {}});
        EXPECT_EQ(folder.Read("analytics.jsonl"), std::string(c.after) +
                                                      "{\"event\":\"app_start\",\"params\":{}}\n"
                                                      "{\"event\":\"app_start\",\"params\":{}}\n");
    }
}

}  // namespace
}  // namespace engine
