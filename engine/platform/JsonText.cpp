#include "engine/platform/JsonText.h"

#include "engine/platform/PlainJsonReader.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace engine {

namespace {

// The library's text without its "[json.exception.parse_error.101] " prefix.
std::string ParseErrorText(const std::exception& e) {
    const std::string what = e.what();
    const size_t prefixEnd = what.find("] ");
    return prefixEnd == std::string::npos ? what : what.substr(prefixEnd + 2);
}

// Builds the document straight from the reading events, as the library's own reader does, and adds
// the depth limit and the duplicate keys; the library's callback reader would cost a std::function
// call and a JSON copy of every key.
template <class Json>
class DocumentBuilder {
public:
    using string_t = typename Json::string_t;

    explicit DocumentBuilder(std::vector<std::string>* duplicateKeys) : duplicateKeys_(duplicateKeys) {}

    Json& document() { return root_; }
    const std::string& error() const { return error_; }

    bool null() { return Place(nullptr); }
    bool boolean(bool value) { return Place(value); }
    bool number_integer(typename Json::number_integer_t value) { return Place(value); }
    bool number_unsigned(typename Json::number_unsigned_t value) { return Place(value); }
    bool number_float(typename Json::number_float_t value, const string_t&) { return Place(value); }
    bool string(string_t& value) { return Place(value); }
    bool binary(typename Json::binary_t&) { return false; }  // not in JSON text
    bool start_object(std::size_t) { return Open(Json::value_t::object); }
    bool start_array(std::size_t) { return Open(Json::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(string_t& key) {
        Frame& frame = open_.back();
        auto [at, added] = frame.value->template get_ptr<typename Json::object_t*>()->emplace(key, nullptr);
        frame.key = &at->first;
        frame.member = &at->second;
        if (!added && duplicateKeys_) duplicateKeys_->push_back(Path());
        return true;
    }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        error_ = ParseErrorText(e);  // syntax errors, and numbers beyond a double (1e999)
        return false;
    }

private:
    struct Frame {
        Json* value;
        // In an object, the key just read and its value; they stay put while that value is read.
        const string_t* key = nullptr;
        Json* member = nullptr;
    };

    // Where the next value goes: the root, the end of the open list, or the member just named.
    template <class Value>
    Json* Put(Value&& value) {
        if (open_.empty()) {
            root_ = Json(std::forward<Value>(value));
            return &root_;
        }
        Frame& frame = open_.back();
        if (frame.value->is_array()) {
            auto& list = *frame.value->template get_ptr<typename Json::array_t*>();
            list.emplace_back(std::forward<Value>(value));
            return &list.back();
        }
        *frame.member = Json(std::forward<Value>(value));
        return frame.member;
    }
    template <class Value>
    bool Place(Value&& value) {
        Put(std::forward<Value>(value));
        return true;
    }
    bool Open(typename Json::value_t kind) {
        if (open_.size() >= static_cast<size_t>(kJsonDepthLimit)) {
            error_ = "nested deeper than " + std::to_string(kJsonDepthLimit) + " levels";
            return false;
        }
        Json* value = Put(kind);
        open_.push_back({value, nullptr, nullptr});
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    // "levels[2].name": each open list by the index of its last element, each object by its key.
    std::string Path() const {
        std::string path;
        for (const Frame& frame : open_) {
            if (frame.value->is_array()) {
                path += "[" + std::to_string(frame.value->size() - 1) + "]";
            } else {
                path += (path.empty() ? "" : ".") + *frame.key;
            }
        }
        return path;
    }

    std::vector<std::string>* duplicateKeys_;
    Json root_;
    std::vector<Frame> open_;
    std::string error_;
};

template <class Json>
bool Parse(std::string_view text, Json& out, std::string& error, std::vector<std::string>* duplicateKeys) {
    const size_t listedBefore = duplicateKeys ? duplicateKeys->size() : 0;
    {
        DocumentBuilder<Json> quick(duplicateKeys);
        if (PlainJsonReader(text, quick).Read()) {
            out = std::move(quick.document());
            return true;
        }
    }
    // Not plain, or not JSON: the library reads it again, and names the error if there is one.
    if (duplicateKeys) duplicateKeys->resize(listedBefore);
    DocumentBuilder<Json> builder(duplicateKeys);
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
        error = builder.error();
        return false;
    }
    out = std::move(builder.document());
    return true;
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
