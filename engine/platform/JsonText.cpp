#include "engine/platform/JsonText.h"

#include "engine/platform/PlainJsonReader.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {

// The library's text without its "[json.exception.parse_error.101] " prefix.
std::string ParseErrorText(const std::exception& e) {
    const std::string what = e.what();
    const size_t prefixEnd = what.find("] ");
    return prefixEnd == std::string::npos ? what : what.substr(prefixEnd + 2);
}

// Builds the document from the reading events of either reader, and adds the depth limit and the
// duplicate keys. The members of an open object or list wait on a stack until it closes, and are then
// kept at their full size in the document. A key given twice keeps its first place and takes its last
// value, as with the library.
class DocumentBuilder {
public:
    using Library = nlohmann::json;

    DocumentBuilder(JsonDocument& document, std::vector<std::string>* duplicateKeys)
        : document_(document), duplicateKeys_(duplicateKeys) {}

    const std::string& error() const { return error_; }

    bool null() { return Place(JsonValue()); }
    bool boolean(bool value) { return Place(JsonValue::Bool(value)); }
    bool number_integer(Library::number_integer_t value) { return Place(JsonValue::Integer(value)); }
    bool number_unsigned(Library::number_unsigned_t value) { return Place(JsonValue::Unsigned(value)); }
    bool number_float(Library::number_float_t value, std::string_view) {
        return Place(JsonValue::Real(value));
    }
    // Texts and keys from the quick reader view the document's own copy of the file; the library's
    // reader hands over texts of its own, which are copied in.
    bool string(std::string_view text) { return Place(JsonValue::Text(text)); }
    bool string(std::string& text) { return string(document_.Keep(text)); }
    bool binary(Library::binary_t&) { return false; }  // not in JSON text
    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(std::string_view name) {
        Frame& frame = open_.back();
        frame.member = FindKey(frame, name);
        if (frame.member == members_.size()) {
            members_.push_back({name, JsonValue()});
            if (frame.index) frame.index->emplace(name, frame.member);
        } else if (duplicateKeys_) {
            duplicateKeys_->push_back(Path());
        }
        return true;
    }
    bool key(std::string& name) { return key(document_.Keep(name)); }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        error_ = ParseErrorText(e);  // syntax errors, and numbers beyond a double (1e999)
        return false;
    }

private:
    // An open object or list: its members so far are members_ from firstMember on, or its items
    // items_ from firstItem on.
    struct Frame {
        bool object;
        size_t firstItem;
        size_t firstMember;
        size_t member = 0;  // in an object, the place in members_ of the key just read
        // An object of many keys finds them by this, so that a file of one huge object is not read in
        // quadratic time: each key's place in members_.
        std::unique_ptr<std::unordered_map<std::string_view, size_t>> index;
    };

    // The place in members_ of `key` among the open object's keys, or members_.size() when it is new.
    size_t FindKey(Frame& frame, std::string_view key) {
        const size_t count = members_.size() - frame.firstMember;
        if (!frame.index && count <= kKeysWithoutIndex) {
            for (size_t m = frame.firstMember; m < members_.size(); ++m)
                if (SameKey(members_[m].key, key)) return m;
            return members_.size();
        }
        if (!frame.index) {
            frame.index = std::make_unique<std::unordered_map<std::string_view, size_t>>();
            for (size_t m = frame.firstMember; m < members_.size(); ++m)
                frame.index->emplace(members_[m].key, m);
        }
        const auto found = frame.index->find(key);
        return found == frame.index->end() ? members_.size() : found->second;
    }
    static constexpr size_t kKeysWithoutIndex = 64;

    // Keys of a size mostly differ in their last letter ("count", "countHM1", "countHM2"): looked at
    // first, it spares comparing the rest.
    static bool SameKey(std::string_view a, std::string_view b) {
        return a.size() == b.size() && (a.empty() || (a.back() == b.back() && a == b));
    }

    // The next value goes to the root, the end of the open list, or the member just named.
    bool Place(const JsonValue& value) {
        if (open_.empty()) {
            document_.SetRoot(value);
        } else if (open_.back().object) {
            members_[open_.back().member].value = value;
        } else {
            items_.push_back(value);
        }
        return true;
    }
    bool Open(bool object) {
        if (open_.size() >= static_cast<size_t>(kJsonDepthLimit)) {
            error_ = "nested deeper than " + std::to_string(kJsonDepthLimit) + " levels";
            return false;
        }
        open_.push_back({object, items_.size(), members_.size(), 0, nullptr});
        return true;
    }
    bool Close() {
        const Frame& frame = open_.back();
        JsonValue made;
        if (frame.object) {
            const auto first = members_.begin() + static_cast<std::ptrdiff_t>(frame.firstMember);
            made = JsonValue::Object(document_.Keep(std::span<const JsonMember>(first, members_.end())));
            members_.erase(first, members_.end());
        } else {
            const auto first = items_.begin() + static_cast<std::ptrdiff_t>(frame.firstItem);
            made = JsonValue::List(document_.Keep(std::span<const JsonValue>(first, items_.end())));
            items_.erase(first, items_.end());
        }
        open_.pop_back();
        return Place(made);
    }

    // "levels[2].name": each open list by the index of the item being read, each object by its key.
    std::string Path() const {
        std::string path;
        for (size_t i = 0; i < open_.size(); ++i) {
            const Frame& frame = open_[i];
            if (!frame.object) {
                const size_t next = i + 1 < open_.size() ? open_[i + 1].firstItem : items_.size();
                path += '[';
                path += std::to_string(next - frame.firstItem);
                path += ']';
            } else {
                if (!path.empty()) path += '.';
                path += members_[frame.member].key;
            }
        }
        return path;
    }

    JsonDocument& document_;
    std::vector<std::string>* duplicateKeys_;
    std::vector<Frame> open_;
    std::vector<JsonValue> items_;
    std::vector<JsonMember> members_;
    std::string error_;
};

// The library's value of a read one; nesting is bounded by the reader's depth limit.
template <class Json>
Json ToLibrary(const JsonValue& value) {
    switch (value.kind()) {
        case JsonValue::Kind::null:
            return Json(nullptr);
        case JsonValue::Kind::boolean:
            return Json(value.AsBool());
        case JsonValue::Kind::integer:
            return Json(value.AsInteger());
        case JsonValue::Kind::unsignedInteger:
            return Json(value.AsUnsigned());
        case JsonValue::Kind::real:
            return Json(value.AsDouble());
        case JsonValue::Kind::text:
            return Json(typename Json::string_t(value.AsText()));
        case JsonValue::Kind::list: {
            Json list(Json::value_t::array);
            auto& items = *list.template get_ptr<typename Json::array_t*>();
            items.reserve(value.size());
            for (const JsonValue& item : value.Items()) items.push_back(ToLibrary<Json>(item));
            return list;
        }
        case JsonValue::Kind::object: {
            Json object(Json::value_t::object);
            auto& members = *object.template get_ptr<typename Json::object_t*>();
            constexpr bool inFileOrder = requires {
                members.reserve(1);
            };
            if constexpr (inFileOrder) members.reserve(value.size());
            for (const JsonMember& member : value.Members()) {
                typename Json::string_t key(member.key);
                if constexpr (inFileOrder)
                    members.emplace_back(std::move(key), ToLibrary<Json>(member.value));
                else
                    members.emplace_hint(members.end(), std::move(key), ToLibrary<Json>(member.value));
            }
            return object;
        }
    }
    return Json();
}

template <class Json>
bool ParseLibraryJson(std::string_view text, Json& out, std::string& error) {
    JsonDocument document;
    if (!ParseJson(text, document, error)) return false;
    out = ToLibrary<Json>(document.root());
    return true;
}

std::optional<int32_t> Int32OfWhole(int64_t number) {
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    return number >= lowest && number <= highest ? std::optional(static_cast<int32_t>(number)) : std::nullopt;
}

std::optional<int32_t> Int32OfWhole(uint64_t number) {
    constexpr auto highest = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    return number <= highest ? std::optional(static_cast<int32_t>(number)) : std::nullopt;
}

}  // namespace

bool ParseJson(std::string_view text, JsonDocument& out, std::string& error,
               std::vector<std::string>* duplicateKeys) {
    const size_t listedBefore = duplicateKeys ? duplicateKeys->size() : 0;
    {
        JsonDocument document;
        const std::string_view kept = document.Keep(text);
        DocumentBuilder quick(document, duplicateKeys);
        if (PlainJsonReader(kept, quick).Read()) {
            out = std::move(document);
            return true;
        }
    }
    // Not plain, or not JSON: the library reads it again, and names the error if there is one.
    if (duplicateKeys) duplicateKeys->resize(listedBefore);
    JsonDocument document;
    DocumentBuilder builder(document, duplicateKeys);
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) {
        error = builder.error();
        return false;
    }
    out = std::move(document);
    return true;
}

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error) {
    return ParseLibraryJson(text, out, error);
}

bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error) {
    return ParseLibraryJson(text, out, error);
}

nlohmann::ordered_json ToLibraryJson(const JsonValue& value) {
    return ToLibrary<nlohmann::ordered_json>(value);
}

std::optional<int32_t> Int32Of(const nlohmann::ordered_json& value) {
    if (value.is_number_unsigned()) return Int32OfWhole(value.get<uint64_t>());
    if (value.is_number_integer()) return Int32OfWhole(value.get<int64_t>());
    return std::nullopt;
}

std::optional<int32_t> Int32Of(const JsonValue& value) {
    if (value.kind() == JsonValue::Kind::unsignedInteger) return Int32OfWhole(value.AsUnsigned());
    if (value.kind() == JsonValue::Kind::integer) return Int32OfWhole(value.AsInteger());
    return std::nullopt;
}

}  // namespace engine
