#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<bool, int32_t, float, std::string>;

struct AnalyticsParam {
    std::string name;
    AnalyticsValue value;
};

// One analytics event: a name plus parameters in the order the game gave them.
struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParam> params;

    // The value of the first parameter of that name, or nullptr.
    const AnalyticsValue* Find(std::string_view param) const;
};

// Where analytics events go. Sinks are called from the main thread only and do no locking.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Send(const AnalyticsEvent& event) = 0;
};

// Appends each event to a file as one compact JSON line:
// {"event":"<name>","params":{"<param>":<value>,...}} with the parameters in order. A parameter name
// given twice keeps its first place and its last value; a float that is not finite is written as null.
// A failed write is logged once per sink and the event is dropped.
class JsonLinesAnalyticsSink final : public AnalyticsSink {
public:
    explicit JsonLinesAnalyticsSink(std::filesystem::path file);
    void Send(const AnalyticsEvent& event) override;

private:
    std::filesystem::path file_;
    bool failureLogged_ = false;
};

// Keeps every event in memory, for tests and for the run report.
class MemoryAnalyticsSink final : public AnalyticsSink {
public:
    void Send(const AnalyticsEvent& event) override;

    int Count(std::string_view name) const;
    const AnalyticsEvent* Last(std::string_view name) const;  // nullptr when none was sent
    std::vector<std::string> Names() const;                   // every event's name, in order sent

    std::vector<AnalyticsEvent> events;
};

}  // namespace engine
