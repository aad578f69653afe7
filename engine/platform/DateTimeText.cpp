/*
 * Converts between clock instants and a fixed-width local-time text. Writing splits an instant
 * into whole seconds, which localtime_r turns into calendar fields, and a rest in 100 ns ticks.
 * Reading checks the length and separators, then the digits, then the ranges, and calculates in
 * ticks until the result is known to fit the clock. The local zone matters only for writing, since
 * the text carries its own offset.
 */
#include "engine/platform/DateTimeText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace engine {

namespace {

using namespace std::chrono;
using Ticks = duration<int64_t, std::ratio<1, 10'000'000>>;

// "YYYY-MM-DDTHH:MM:SS.fffffff+HH:MM"
constexpr size_t kLength = 33;
// The offset's sign at position 27 is checked apart, as two characters are allowed there.
constexpr std::pair<size_t, char> kSeparators[] = {{4, '-'},  {7, '-'},  {10, 'T'}, {13, ':'},
                                                   {16, ':'}, {19, '.'}, {30, ':'}};

// Reads text[pos, pos + count) as an unsigned decimal number; nullopt unless every character is a digit.
std::optional<unsigned> ReadNumber(std::string_view text, size_t pos, size_t count) {
    const char* first = text.data() + pos;
    const char* last = first + count;
    unsigned value = 0;
    // For an unsigned target from_chars takes no sign and no leading blank, and it stops at the
    // first other character, so "2x" ends early and is refused.
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last) return std::nullopt;
    return value;
}

}  // namespace

std::string FormatRoundTrip(system_clock::time_point time) {
    // Rounding down keeps the rest from going negative before 1970: -0.25 s becomes second -1 plus
    // 7500000 ticks.
    const Ticks ticks = floor<Ticks>(time.time_since_epoch());
    const seconds wholeSeconds = floor<seconds>(ticks);
    const time_t clockSeconds = static_cast<time_t>(wholeSeconds.count());
    // localtime_r alone may keep a zone read earlier; tzset picks up the current TZ.
    tzset();
    std::tm local{};
    if (localtime_r(&clockSeconds, &local) == nullptr) return {};

    // The sign is printed separately, so the split works on the absolute value: -12600 s gives 210
    // minutes and prints as -03:30.
    const long offsetMinutes = std::labs(local.tm_gmtoff) / 60;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02ld:%02ld",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<long long>((ticks - wholeSeconds).count()),
                  local.tm_gmtoff < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
    return text;
}

std::optional<system_clock::time_point> ParseRoundTrip(std::string_view text) {
    // Must come first: every fixed position read below relies on this length.
    if (text.size() != kLength) return std::nullopt;
    for (const auto& [pos, separator] : kSeparators) {
        if (text[pos] != separator) return std::nullopt;
    }
    const char sign = text[27];
    if (sign != '+' && sign != '-') return std::nullopt;

    const auto year = ReadNumber(text, 0, 4);
    const auto month = ReadNumber(text, 5, 2);
    const auto day = ReadNumber(text, 8, 2);
    const auto hour = ReadNumber(text, 11, 2);
    const auto minute = ReadNumber(text, 14, 2);
    const auto second = ReadNumber(text, 17, 2);
    const auto fraction = ReadNumber(text, 20, 7);
    const auto offsetHour = ReadNumber(text, 28, 2);
    const auto offsetMinute = ReadNumber(text, 31, 2);
    if (!year || !month || !day || !hour || !minute || !second || !fraction || !offsetHour || !offsetMinute) {
        return std::nullopt;
    }
    const year_month_day date{std::chrono::year(static_cast<int>(*year)), std::chrono::month(*month),
                              std::chrono::day(*day)};
    // Refuses dates such as 30 February, and also a leap second written as 60.
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59 || *offsetHour > 23 || *offsetMinute > 59) {
        return std::nullopt;
    }

    const minutes offset = hours(*offsetHour) + minutes(*offsetMinute);
    const Ticks local = sys_days(date).time_since_epoch() + hours(*hour) + minutes(*minute) +
                        seconds(*second) + Ticks(*fraction);
    // A positive offset is ahead of UTC, so it is subtracted: 04:29+02:00 is the instant 02:29
    // UTC.
    const Ticks instant = sign == '+' ? local - offset : local + offset;
    // The clock counts nanoseconds in 64 bits: roughly the years 1678 to 2261.
    if (instant < ceil<Ticks>(system_clock::time_point::min().time_since_epoch()) ||
        instant > floor<Ticks>(system_clock::time_point::max().time_since_epoch())) {
        return std::nullopt;
    }
    // Converted only after the range check, because going from ticks to nanoseconds multiplies by
    // 100 and could overflow. Any four-digit year fits in 64 bits as ticks.
    return system_clock::time_point(duration_cast<system_clock::duration>(instant));
}

}  // namespace engine
