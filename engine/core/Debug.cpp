/*
 * Hands each log line to the open captures and then, if its level is high enough, to a logger on
 * standard error. One shared state holds the captures, the logger and its settings under one
 * mutex. A capture joins that list when built, leaves it when destroyed, and guards its own lines
 * with a second mutex. Write takes the shared mutex first and the capture's inside it, and nothing
 * else here holds both.
 */
#include "engine/core/Debug.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <algorithm>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    std::shared_ptr<spdlog::logger> stderrLogger;
    LogLevel stderrLevel = LogLevel::Info;
    bool stderrEnabled = true;

    LogState() {
        // This sink does no locking of its own; Write uses it only under the state's mutex.
        stderrLogger =
            std::make_shared<spdlog::logger>("vorgan", std::make_shared<spdlog::sinks::stderr_sink_st>());
        stderrLogger->set_pattern("%l %v");
        // Lets every level through, since Write does the filtering with stderrLevel.
        stderrLogger->set_level(spdlog::level::trace);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Debug::Log(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Debug::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Captures come before the level test: with stderrLevel at Warning, an Info line is still
    // captured but not printed.
    for (LogCapture* capture : state.captures) capture->Append(level, text);
    // The text is an argument, not the format string, so braces in it print as they are.
    if (state.stderrEnabled && level >= state.stderrLevel) state.stderrLogger->log(ToSpd(level), "{}", text);
}

void Debug::SetStderrLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().stderrLevel = level;
}

void Debug::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().stderrEnabled = enabled;
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    auto& captures = State().captures;
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

void LogCapture::Append(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    // The copy is made under the lock, so the caller can walk it while other threads append.
    return lines_;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.text.find(text) != std::string::npos;
    }));
}

bool LogCapture::Empty() const {
    std::lock_guard lock(mutex_);
    return lines_.empty();
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
