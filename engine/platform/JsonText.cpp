#include "engine/platform/JsonText.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <set>

namespace engine {

namespace {

// Where the parser stands, to name a duplicate key by its path.
struct ParseFrame {
    bool list = false;
    size_t index = 0;  // of the element being read, in a list
    std::string key;   // being read, in an object
    std::set<std::string> keys;
};

std::string PathOfFrames(const std::vector<ParseFrame>& frames) {
    std::string path;
    for (const ParseFrame& frame : frames) {
        if (frame.list) {
            path += "[" + std::to_string(frame.index) + "]";
        } else {
            path += (path.empty() ? "" : ".") + frame.key;
        }
    }
    return path;
}

void ElementRead(std::vector<ParseFrame>& frames) {
    if (!frames.empty() && frames.back().list) ++frames.back().index;
}

// Thrown from the parser's callback to stop it at the depth limit.
struct TooDeep {};

// The library's text without its "[json.exception.parse_error.101] " prefix.
std::string ParseErrorText(const std::exception& e) {
    const std::string what = e.what();
    const size_t prefixEnd = what.find("] ");
    return prefixEnd == std::string::npos ? what : what.substr(prefixEnd + 2);
}

template <class Json>
bool Parse(std::string_view text, Json& out, std::string& error, std::vector<std::string>* duplicateKeys) {
    std::vector<ParseFrame> frames;
    auto watch = [&](int depth, typename Json::parse_event_t event, Json& parsed) {
        using Event = typename Json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                if (depth >= kJsonDepthLimit) throw TooDeep{};
                frames.emplace_back().list = event == Event::array_start;
                break;
            case Event::key:
                frames.back().key = parsed.template get<std::string>();
                if (duplicateKeys && !frames.back().keys.insert(frames.back().key).second)
                    duplicateKeys->push_back(PathOfFrames(frames));
                break;
            case Event::object_end:
            case Event::array_end:
                frames.pop_back();
                ElementRead(frames);
                break;
            case Event::value:
                ElementRead(frames);
                break;
        }
        return true;
    };
    try {
        Json parsed = Json::parse(text.begin(), text.end(), watch);
        out = std::move(parsed);
        return true;
    } catch (const typename Json::exception& e) {  // parse errors, and numbers beyond a double (1e999)
        error = ParseErrorText(e);
    } catch (const TooDeep&) {
        error = "nested deeper than " + std::to_string(kJsonDepthLimit) + " levels";
    }
    return false;
}

}  // namespace

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error) {
    return Parse(text, out, error, nullptr);
}

bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error,
               std::vector<std::string>* duplicateKeys) {
    return Parse(text, out, error, duplicateKeys);
}

std::optional<int32_t> Int32Of(const nlohmann::ordered_json& value) {
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        return number <= static_cast<uint64_t>(highest) ? std::optional(static_cast<int32_t>(number))
                                                        : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        return number >= lowest && number <= highest ? std::optional(static_cast<int32_t>(number))
                                                     : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace engine
