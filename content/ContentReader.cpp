#include "content/ContentReader.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

namespace Marnivo {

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
            path = ElementPath(path, frame.index);
        } else {
            path += (path.empty() ? "" : ".") + frame.key;
        }
    }
    return path;
}

void ElementRead(std::vector<ParseFrame>& frames) {
    if (!frames.empty() && frames.back().list)
        ++frames.back().index;
}

// nlohmann's text without its "[json.exception.parse_error.101] " prefix.
std::string ParseErrorText(const std::exception& e) {
    const std::string what = e.what();
    const size_t prefixEnd = what.find("] ");
    return prefixEnd == std::string::npos ? what : what.substr(prefixEnd + 2);
}

const char* BoundText(Bound bound) {
    switch (bound) {
        case Bound::any:
            break;
        case Bound::nonNegative:
            return "must be 0 or more";
        case Bound::positive:
            return "must be more than 0";
        case Bound::unitInterval:
            return "must be between 0 and 1";
    }
    return "";
}

template <class T>
bool InBound(T value, Bound bound) {
    switch (bound) {
        case Bound::any:
            return true;
        case Bound::nonNegative:
            return value >= 0;
        case Bound::positive:
            return value > 0;
        case Bound::unitInterval:
            return value >= 0 && value <= 1;
    }
    return false;
}

}  // namespace

std::string ElementPath(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

std::string Describe(const ContentJson& value) {
    if (value.is_structured())
        return value.type_name();
    return value.dump(-1, ' ', false, ContentJson::error_handler_t::replace);
}

ContentReader::ContentReader(std::string file, std::vector<ContentError>& errors)
    : file_(std::move(file)), errors_(errors) {}

void ContentReader::Error(std::string path, std::string message) {
    errors_.push_back({file_, std::move(path), std::move(message)});
}

bool ContentReader::Open(const std::filesystem::path& folder) {
    const std::filesystem::path location = folder / file_;
    std::error_code error;
    if (!std::filesystem::is_regular_file(location, error)) {
        Error("", "file not found");
        return false;
    }
    std::ifstream in(location, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || in.bad()) {
        Error("", "cannot be read");
        return false;
    }

    std::vector<ParseFrame> frames;
    std::vector<std::string> duplicates;
    auto watch = [&](int, ContentJson::parse_event_t event, ContentJson& parsed) {
        using Event = ContentJson::parse_event_t;
        switch (event) {
            case Event::object_start:
                frames.emplace_back();
                break;
            case Event::array_start:
                frames.emplace_back().list = true;
                break;
            case Event::key:
                frames.back().key = parsed.get<std::string>();
                if (!frames.back().keys.insert(frames.back().key).second)
                    duplicates.push_back(PathOfFrames(frames));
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
        root_ = ContentJson::parse(text, watch);
    } catch (const ContentJson::parse_error& e) {
        Error("", "not valid JSON: " + ParseErrorText(e));
        return false;
    }
    for (std::string& path : duplicates) Error(std::move(path), "duplicate key");
    return IsObject(root_, "");
}

bool ContentReader::Read(const ContentJson& value, const std::string& path, int32_t& out, Bound bound) {
    if (!value.is_number_integer()) {
        Error(path, "expected a whole number, got " + Describe(value));
        return false;
    }
    const bool fits = value.is_number_unsigned()
                          ? value.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                          : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) {
        Error(path, "out of range, got " + Describe(value));
        return false;
    }
    const auto number = static_cast<int32_t>(value.get<int64_t>());
    if (!InBound(number, bound)) {
        Error(path, std::string(BoundText(bound)) + ", got " + Describe(value));
        return false;
    }
    out = number;
    return true;
}

bool ContentReader::Read(const ContentJson& value, const std::string& path, float& out, Bound bound) {
    if (!value.is_number()) {
        Error(path, "expected a number, got " + Describe(value));
        return false;
    }
    const auto number = static_cast<float>(value.get<double>());
    if (!std::isfinite(number)) {
        Error(path, "out of range, got " + Describe(value));
        return false;
    }
    if (!InBound(number, bound)) {
        Error(path, std::string(BoundText(bound)) + ", got " + Describe(value));
        return false;
    }
    out = number;
    return true;
}

bool ContentReader::Read(const ContentJson& value, const std::string& path, bool& out) {
    if (!value.is_boolean()) {
        Error(path, "expected true or false, got " + Describe(value));
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool ContentReader::Read(const ContentJson& value, const std::string& path, std::string& out) {
    if (!value.is_string()) {
        Error(path, "expected text, got " + Describe(value));
        return false;
    }
    if (value.get_ref<const std::string&>().empty()) {
        Error(path, "must not be empty");
        return false;
    }
    out = value.get<std::string>();
    return true;
}

bool ContentReader::IsList(const ContentJson& value, const std::string& path) {
    if (value.is_array())
        return true;
    Error(path, "expected a list, got " + Describe(value));
    return false;
}

bool ContentReader::IsObject(const ContentJson& value, const std::string& path) {
    if (value.is_object())
        return true;
    Error(path, "expected an object, got " + Describe(value));
    return false;
}

ContentObject::ContentObject(ContentReader& reader, const ContentJson& value, std::string path)
    : reader_(reader), path_(std::move(path)) {
    if (reader_.IsObject(value, path_))
        object_ = &value;
}

std::string ContentObject::PathOf(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

bool ContentObject::Has(const char* key) const {
    return object_ && object_->contains(key);
}

const ContentJson* ContentObject::Get(const char* key) {
    if (!object_)
        return nullptr;
    known_.insert(key);
    auto it = object_->find(key);
    if (it == object_->end()) {
        reader_.Error(PathOf(key), "missing");
        return nullptr;
    }
    return &*it;
}

const ContentJson* ContentObject::List(const char* key) {
    const ContentJson* value = Get(key);
    return value && reader_.IsList(*value, PathOf(key)) ? value : nullptr;
}

void ContentObject::Finish() {
    if (!object_)
        return;
    for (const auto& [key, value] : object_->items()) {
        if (!known_.contains(key))
            reader_.Error(PathOf(key), "unknown key");
    }
}

}  // namespace Marnivo
