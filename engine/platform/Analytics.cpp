/*
 * Turns analytics events into JSON lines appended to a file, or keeps them in a list that can be
 * queried. The file sink builds the whole line first, then opens, writes and closes the file for
 * that one event, so no descriptor stays open between events. Errors come back from the append
 * step as errno values and end in Send, which drops the event.
 */
#include "engine/platform/Analytics.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <nlohmann/json.hpp>
#include <system_error>
#include <type_traits>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// A float widened to double would print as 0.10000000149011612; going through the float's shortest
// text keeps the value the game wrote (0.1).
double ShortestDouble(float value) {
    std::array<char, 64> text{};
    // Without a precision, to_chars gives the shortest text that reads back as the same float:
    // 0.1f becomes "0.1", then the double nearest to 0.1.
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    double result = value;
    std::from_chars(text.data(), written.ptr, result);
    return result;
}

nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) {
                return ShortestDouble(v);
            } else {
                return v;
            }
        },
        value);
}

std::string ToJsonLine(const AnalyticsEvent& event) {
    // The ordered type keeps insertion order; the default json type would sort the keys.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParam& param : event.params) params[param.name] = ToJson(param.value);
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["event"] = event.name;
    line["params"] = std::move(params);
    // Invalid UTF-8 is replaced, where the default handler would throw. Line breaks inside strings
    // are escaped, so the newline added here is the only one in the line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// A kill or a full disk mid-write leaves a fragment without its newline; the next event must not be
// glued to it.
bool EndsTorn(int fd) {
    // An empty file counts as whole, and so does one whose size or last byte cannot be read.
    const off_t size = ::lseek(fd, 0, SEEK_END);
    char last = '\n';
    return size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n';
}

// One write() per line with O_APPEND, so a line is never split by another writer of the same file.
// Returns 0 or the errno of the failure.
int AppendLine(const std::filesystem::path& file, std::string line) {
    // Opened for reading too, because EndsTorn reads the last byte through the same descriptor.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    if (EndsTorn(fd)) line.insert(line.begin(), '\n');
    ssize_t written;
    // A write that fails with EINTR has written nothing, so repeating it cannot double the line.
    do {
        written = ::write(fd, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    int error = 0;
    if (written < 0) {
        error = errno;
    } else if (static_cast<size_t>(written) != line.size()) {
        // A short write sets no errno, so it is reported as a full disk. The fragment stays, and
        // the next append starts with a newline.
        error = ENOSPC;
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

}  // namespace

const AnalyticsValue* AnalyticsEvent::Find(std::string_view param) const {
    const auto found =
        std::find_if(params.begin(), params.end(), [&](const AnalyticsParam& p) { return p.name == param; });
    // Points into params, so it holds only until that vector changes.
    return found == params.end() ? nullptr : &found->value;
}

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path file) : file_(std::move(file)) {}

void JsonLinesAnalyticsSink::Send(const AnalyticsEvent& event) {
    const int error = AppendLine(file_, ToJsonLine(event));
    if (error == 0 || failureLogged_) return;
    // Never reset, so later failures stay silent even after writes that worked.
    failureLogged_ = true;
    Debug::LogError("Could not write analytics to " + file_.string() + ": " +
                    std::generic_category().message(error));
}

void MemoryAnalyticsSink::Send(const AnalyticsEvent& event) {
    events.push_back(event);
}

int MemoryAnalyticsSink::Count(std::string_view name) const {
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [&](const AnalyticsEvent& e) { return e.name == name; }));
}

// Searches from the back. The result points into events, so a later Send may invalidate it.
const AnalyticsEvent* MemoryAnalyticsSink::Last(std::string_view name) const {
    const auto found =
        std::find_if(events.rbegin(), events.rend(), [&](const AnalyticsEvent& e) { return e.name == name; });
    return found == events.rend() ? nullptr : &*found;
}

std::vector<std::string> MemoryAnalyticsSink::Names() const {
    std::vector<std::string> names;
    names.reserve(events.size());
    for (const AnalyticsEvent& event : events) names.push_back(event.name);
    return names;
}

}  // namespace engine
