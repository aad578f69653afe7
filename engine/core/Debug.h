#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's log. Every line goes to standard error (unless silenced) and to every open LogCapture.
// Safe to call from any thread.
class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are not printed to standard error; captures still see them.
    static void SetStderrLevel(LogLevel level);
    static void SetStderrEnabled(bool enabled);
};

// Collects the log lines written while it exists (tests read the lines they expect from it).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view text) const;  // some line holds text
    int Count(std::string_view text) const;      // lines holding text
    bool Empty() const;
    void Clear();

private:
    friend class Debug;
    void Append(LogLevel level, std::string_view text);

    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
