#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The round-trip text of an instant as local time with its offset, e.g.
// "2026-12-23T04:29:04.0985375+00:00": seven fractional digits (100 ns ticks, finer parts dropped),
// local time per the TZ environment variable. Offsets that are not whole minutes (local mean time
// before time zones existed) are cut to the minute, so such instants do not read back exactly.
std::string FormatRoundTrip(std::chrono::system_clock::time_point time);

// Reads exactly the shape FormatRoundTrip writes, into the absolute instant. Anything else (other
// fraction lengths, no offset, "Z", out-of-range fields, an instant the clock cannot hold) is nullopt.
std::optional<std::chrono::system_clock::time_point> ParseRoundTrip(std::string_view text);

}  // namespace engine
