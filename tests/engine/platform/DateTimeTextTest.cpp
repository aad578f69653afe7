/*
 * Checks the text form of a point in time: local date and time, seven decimals of a second and the
 * offset from UTC. Formatting depends on the process's time zone, so tests switch TZ through
 * UseZone and the fixture puts the old value back. Parsing must give the same instant in any zone,
 * as the offset is in the text, and must refuse whatever strays from the exact shape.
 */
#include "engine/platform/DateTimeText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

namespace engine {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// Restores the process's time zone after each test.
class DateTimeTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string, because a later setenv may invalidate the pointer from getenv. It
        // stays empty when TZ was not set, so TearDown can tell unset from set to an empty text.
        if (const char* tz = std::getenv("TZ")) oldTz_ = tz;
    }
    void TearDown() override {
        if (oldTz_) {
            setenv("TZ", oldTz_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    static void UseZone(const char* tz) {
        setenv("TZ", tz, 1);
        // Makes the C library read TZ again; changing the variable alone need not take effect.
        tzset();
    }

private:
    std::optional<std::string> oldTz_;
};

using Ticks = duration<int64_t, std::ratio<1, 10'000'000>>;

// Both the day and the time of day are in UTC.
system_clock::time_point At(sys_days day, system_clock::duration timeOfDay) {
    return system_clock::time_point(day.time_since_epoch() + timeOfDay);
}

// A tick is 100 ns, so 985375 ticks are 0.0985375 s; the leading zero shows that the fraction is
// padded.
const system_clock::time_point kWinter = At(2026y / 12 / 23, 4h + 29min + 4s + Ticks(985375));
const system_clock::time_point kSummer = At(2026y / 7 / 1, 12h + Ticks(1));
const system_clock::time_point kBeforeEpoch = system_clock::time_point(-Ticks(1));
// Berlin's clocks go back at 01:00 UTC: 02:30 local happens twice.
const system_clock::time_point kBerlinFirst = At(2026y / 10 / 25, 30min);
// An hour after the first: 00:30 UTC at +02:00 and 01:30 UTC at +01:00 both read 02:30, and only
// the offset tells them apart.
const system_clock::time_point kBerlinSecond = At(2026y / 10 / 25, 1h + 30min);

TEST_F(DateTimeTextTest, RoundTripsUnderSeveralZones) {
    struct Case {
        const char* tz;
        system_clock::time_point time;
        const char* text;
    };
    // Half-hour zones check that the sign covers the minutes too: 04:29:04 at -03:30 is 00:59:04.
    const Case cases[] = {
        {"UTC", kWinter, "2026-12-23T04:29:04.0985375+00:00"},
        {"UTC", kBeforeEpoch, "1969-12-31T23:59:59.9999999+00:00"},
        {"Asia/Kolkata", kWinter, "2026-12-23T09:59:04.0985375+05:30"},
        {"Asia/Kolkata", kBeforeEpoch, "1970-01-01T05:29:59.9999999+05:30"},
        {"America/St_Johns", kWinter, "2026-12-23T00:59:04.0985375-03:30"},
        {"America/St_Johns", kSummer, "2026-07-01T09:30:00.0000001-02:30"},
        {"Europe/Berlin", kWinter, "2026-12-23T05:29:04.0985375+01:00"},
        {"Europe/Berlin", kBerlinFirst, "2026-10-25T02:30:00.0000000+02:00"},
        {"Europe/Berlin", kBerlinSecond, "2026-10-25T02:30:00.0000000+01:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tz) + " " + c.text);
        UseZone(c.tz);
        EXPECT_EQ(FormatRoundTrip(c.time), c.text);
        EXPECT_EQ(ParseRoundTrip(c.text), c.time);
        UseZone("UTC");  // reading never depends on the current zone
        EXPECT_EQ(ParseRoundTrip(c.text), c.time);
    }
}

TEST_F(DateTimeTextTest, FormatDropsWhatIsFinerThanATick) {
    UseZone("UTC");
    EXPECT_EQ(FormatRoundTrip(kWinter + 99ns), "2026-12-23T04:29:04.0985375+00:00");
    // Rounds down, not towards zero: 1 ns before the epoch falls in the last tick of 1969, where
    // cutting towards zero would give 1970.
    EXPECT_EQ(FormatRoundTrip(system_clock::time_point(-1ns)), "1969-12-31T23:59:59.9999999+00:00");
}

TEST_F(DateTimeTextTest, ParseAcceptsOnlyTheExactShape) {
    // The last two are well formed, but a 64-bit count of nanoseconds reaches only from 1677 to
    // 2262.
    const char* const rejected[] = {
        "",
        "2026-12-23T04:29:04.0985375",          // no offset
        "2026-12-23T04:29:04.0985375Z",         // letter instead of offset
        "2026-12-23T04:29:04+00:00",            // no fraction
        "2026-12-23T04:29:04.098+00:00",        // three digits
        "2026-12-23T04:29:04.098537500+00:00",  // nine digits
        "2026-12-23T04:29:04.0985375+0000",
        "2026-12-23T04:29:04.0985375+00:00 ",
        " 2026-12-23T04:29:04.0985375+00:00",
        "2026-12-23 04:29:04.0985375+00:00",
        "2026-12-23t04:29:04.0985375+00:00",
        "2026-12-23T04:29:04,0985375+00:00",
        "2026/12/23T04:29:04.0985375+00:00",
        "+026-12-23T04:29:04.0985375+00:00",
        "2026-1a-23T04:29:04.0985375+00:00",
        "2026-12-23T04:29:04.-985375+00:00",
        "2026-12-23T04:29:04.0985375*00:00",
        "2026-13-23T04:29:04.0985375+00:00",
        "2026-00-23T04:29:04.0985375+00:00",
        "2026-02-29T04:29:04.0985375+00:00",  // not a leap year
        "2026-12-32T04:29:04.0985375+00:00",
        "2026-12-23T24:00:00.0000000+00:00",
        "2026-12-23T04:60:04.0985375+00:00",
        "2026-12-23T04:29:60.0000000+00:00",
        "2026-12-23T04:29:04.0985375+24:00",
        "2026-12-23T04:29:04.0985375+05:60",
        "9999-12-31T23:59:59.9999999+00:00",  // beyond what the clock holds
        "0001-01-01T00:00:00.0000000+00:00",
    };
    for (const char* text : rejected) {
        EXPECT_EQ(ParseRoundTrip(text), std::nullopt) << '"' << text << '"';
    }
    // A real leap day passes, and an offset of minus zero is read as zero.
    EXPECT_EQ(ParseRoundTrip("2024-02-29T00:00:00.0000000-00:00"), At(2024y / 2 / 29, 0s));
}

}  // namespace
}  // namespace engine
