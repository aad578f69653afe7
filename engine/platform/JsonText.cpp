#include "engine/platform/JsonText.h"

#include "engine/platform/PlainJsonReader.h"

#include <algorithm>
#include <iterator>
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

// Builds the document straight from the reading events, as the library's own reader does, and adds
// the depth limit and the duplicate keys; the library's callback reader would cost a std::function
// call and a JSON copy of every key. The members of an open object or list wait on a stack until it
// closes, so that each is made once at its full size and its keys and values are moved in, not copied
// through every growth. A key given twice keeps its first place and takes its last value, as with the
// library.
template <class Json>
class DocumentBuilder {
public:
    using string_t = typename Json::string_t;

    explicit DocumentBuilder(std::vector<std::string>* duplicateKeys) : duplicateKeys_(duplicateKeys) {}

    Json& document() { return root_; }
    const std::string& error() const { return error_; }

    bool null() { return Place(Json(nullptr)); }
    bool boolean(bool value) { return Place(Json(value)); }
    bool number_integer(typename Json::number_integer_t value) { return Place(Json(value)); }
    bool number_unsigned(typename Json::number_unsigned_t value) { return Place(Json(value)); }
    bool number_float(typename Json::number_float_t value, const string_t&) { return Place(Json(value)); }
    bool string(string_t& value) { return Place(Json(std::move(value))); }
    bool binary(typename Json::binary_t&) { return false; }  // not in JSON text
    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(string_t& key) {
        Frame& frame = open_.back();
        frame.member = FindKey(frame, key);
        if (frame.member == keys_.size()) {
            if (frame.index) frame.index->emplace(key, keys_.size());
            keys_.push_back(std::move(key));
        } else if (duplicateKeys_) {
            duplicateKeys_->push_back(Path());
        }
        return true;
    }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        error_ = ParseErrorText(e);  // syntax errors, and numbers beyond a double (1e999)
        return false;
    }

private:
    // An open object or list: its members so far are values_ from firstValue on (and, for an object,
    // keys_ from firstKey on, in the same order).
    struct Frame {
        bool object;
        size_t firstValue;
        size_t firstKey;
        size_t member = 0;  // in an object, the place in keys_ of the key just read
        // An object of many keys finds them by this, so that a file of one huge object is not read in
        // quadratic time: each key's place in keys_.
        std::unique_ptr<std::unordered_map<string_t, size_t>> index;
    };

    // The place in keys_ of `key` among the open object's keys, or keys_.size() when it is new.
    size_t FindKey(Frame& frame, const string_t& key) {
        const auto first = keys_.begin() + static_cast<std::ptrdiff_t>(frame.firstKey);
        if (!frame.index && keys_.end() - first <= kKeysWithoutIndex)
            return static_cast<size_t>(std::find(first, keys_.end(), key) - keys_.begin());
        if (!frame.index) {
            frame.index = std::make_unique<std::unordered_map<string_t, size_t>>();
            for (size_t k = frame.firstKey; k < keys_.size(); ++k) frame.index->emplace(keys_[k], k);
        }
        const auto found = frame.index->find(key);
        return found == frame.index->end() ? keys_.size() : found->second;
    }
    static constexpr std::ptrdiff_t kKeysWithoutIndex = 64;

    // The next value goes to the root, the end of the open list, or the member just named.
    bool Place(Json&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return true;
        }
        const Frame& frame = open_.back();
        const size_t slot = frame.firstValue + (frame.member - frame.firstKey);
        if (frame.object && slot < values_.size()) {
            values_[slot] = std::move(value);  // a key given again
        } else {
            values_.push_back(std::move(value));
        }
        return true;
    }
    bool Open(bool object) {
        if (open_.size() >= static_cast<size_t>(kJsonDepthLimit)) {
            error_ = "nested deeper than " + std::to_string(kJsonDepthLimit) + " levels";
            return false;
        }
        open_.push_back({object, values_.size(), keys_.size(), keys_.size(), nullptr});
        return true;
    }
    bool Close() {
        const Frame frame = std::move(open_.back());
        open_.pop_back();
        const auto values = values_.begin() + static_cast<std::ptrdiff_t>(frame.firstValue);
        Json made(frame.object ? Json::value_t::object : Json::value_t::array);
        if (frame.object) {
            const auto keys = keys_.begin() + static_cast<std::ptrdiff_t>(frame.firstKey);
            AddMembers(*made.template get_ptr<typename Json::object_t*>(), keys, values);
            keys_.erase(keys, keys_.end());
        } else {
            made.template get_ptr<typename Json::array_t*>()->assign(std::make_move_iterator(values),
                                                                     std::make_move_iterator(values_.end()));
        }
        values_.erase(values, values_.end());
        return Place(std::move(made));
    }
    template <class Object>
    void AddMembers(Object& members, typename std::vector<string_t>::iterator keys,
                    typename std::vector<Json>::iterator values) {
        if constexpr (requires { members.reserve(1); }) {  // kept in file order
            members.reserve(static_cast<size_t>(values_.end() - values));
            for (; values != values_.end(); ++keys, ++values)
                members.emplace_back(std::move(*keys), std::move(*values));
        } else {
            for (; values != values_.end(); ++keys, ++values)
                members.emplace_hint(members.end(), std::move(*keys), std::move(*values));
        }
    }

    // "levels[2].name": each open list by the index of the element being read, each object by its key.
    std::string Path() const {
        std::string path;
        for (size_t i = 0; i < open_.size(); ++i) {
            const Frame& frame = open_[i];
            if (!frame.object) {
                const size_t next = i + 1 < open_.size() ? open_[i + 1].firstValue : values_.size();
                path += '[';
                path += std::to_string(next - frame.firstValue);
                path += ']';
            } else {
                if (!path.empty()) path += '.';
                path += keys_[frame.member];
            }
        }
        return path;
    }

    std::vector<std::string>* duplicateKeys_;
    Json root_;
    std::vector<Frame> open_;
    std::vector<Json> values_;
    std::vector<string_t> keys_;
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
