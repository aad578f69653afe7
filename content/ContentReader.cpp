/*
 * Loads a JSON file and hands its values over field by field, gathering faults in a list instead
 * of stopping at the first one. ContentReader opens the document and checks single values;
 * ContentObject is laid over one object, looks a key up, marks it as known and passes the value on
 * to the matching ContentReader::Read. Open has to succeed before root() is used, and Finish has
 * to come after the last read, since it reports the keys that no read has asked for. The error
 * list belongs to the caller and must outlive the reader.
 */
#include "content/ContentReader.h"

#include "engine/platform/Files.h"
#include "engine/platform/JsonText.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Marnivo {

namespace {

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

bool FileHasErrors(const std::vector<ContentError>& errors, const std::string& file) {
    return std::any_of(errors.begin(), errors.end(),
                       [&](const ContentError& error) { return error.file == file; });
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string Describe(const ContentJson& value) {
    if (value.IsList()) return "array";
    if (value.IsObject()) return "object";
    // Invalid UTF-8 in a string is replaced while dumping, where the library's default handler
    // would throw: an error message about bad text must not become an exception.
    return engine::ToLibraryJson(value).dump(-1, ' ', false,
                                             nlohmann::ordered_json::error_handler_t::replace);
}

ContentReader::ContentReader(std::string file, std::vector<ContentError>& errors)
    : file_(std::move(file)), errors_(errors) {}

void ContentReader::Error(const ContentPath& path, std::string message) {
    errors_.push_back({file_, path.Text(), std::move(message)});
}

bool ContentReader::Open(const std::filesystem::path& folder) {
    const std::filesystem::path location = folder / file_;
    std::error_code error;
    if (!std::filesystem::is_regular_file(location, error)) {
        Error("", "file not found");
        return false;
    }
    const std::optional<std::string> text = engine::Files::ReadAllText(location);
    if (!text) {
        Error("", "cannot be read");
        return false;
    }

    std::vector<std::string> duplicates;
    std::string parseError;
    if (!engine::ParseJson(*text, document_, parseError, &duplicates)) {
        Error("", "not valid JSON: " + parseError);
        return false;
    }
    // Duplicates come as finished path texts, so they bypass Error. They do not make Open fail,
    // and the fields are still read.
    for (std::string& path : duplicates) errors_.push_back({file_, std::move(path), "duplicate key"});
    return IsObject(root(), "");
}

bool ContentReader::Read(const ContentJson& value, const ContentPath& path, int32_t& out, Bound bound) {
    if (!value.IsWholeNumber()) {
        Error(path, "expected a whole number, got " + Describe(value));
        return false;
    }
    // A whole number may still not fit: 3000000000 passes the first test and is reported here as
    // out of range.
    const std::optional<int32_t> number = engine::Int32Of(value);
    if (!number) {
        Error(path, "out of range, got " + Describe(value));
        return false;
    }
    if (!InBound(*number, bound)) {
        Error(path, std::string(BoundText(bound)) + ", got " + Describe(value));
        return false;
    }
    out = *number;
    return true;
}

// Float and double fields alike: a number that is finite in the field's own type.
template <class Number>
bool ContentReader::ReadNumber(const ContentJson& value, const ContentPath& path, Number& out, Bound bound) {
    if (!value.IsNumber()) {
        Error(path, "expected a number, got " + Describe(value));
        return false;
    }
    const auto number = static_cast<Number>(value.AsDouble());
    // Tested after the conversion to the field's type: 1e39 is finite as a double but infinite as
    // a float, so a float field refuses it and a double field takes it.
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

bool ContentReader::Read(const ContentJson& value, const ContentPath& path, float& out, Bound bound) {
    return ReadNumber(value, path, out, bound);
}

bool ContentReader::Read(const ContentJson& value, const ContentPath& path, double& out, Bound bound) {
    return ReadNumber(value, path, out, bound);
}

bool ContentReader::Read(const ContentJson& value, const ContentPath& path, bool& out) {
    if (!value.IsBool()) {
        Error(path, "expected true or false, got " + Describe(value));
        return false;
    }
    out = value.AsBool();
    return true;
}

bool ContentReader::Read(const ContentJson& value, const ContentPath& path, engine::Vector3& out, Bound bound,
                         const char* axes) {
    if (!IsList(value, path)) return false;
    if (value.size() != 3) {
        Error(path, std::string("expected 3 numbers (") + axes + "), got " + std::to_string(value.size()));
        return false;
    }
    // The axes go into a local first, so one bad axis leaves `out` as it was. Read stands before
    // `&& whole` to run for each axis even after a failure: with axes 0 and 2 wrong, both are
    // reported.
    engine::Vector3 read{0, 0, 0};
    bool whole = true;
    for (int axis = 0; axis < 3; ++axis)
        whole = Read(value[axis], path.Index(static_cast<size_t>(axis)), read[axis], bound) && whole;
    if (whole) out = read;
    return whole;
}

bool ContentReader::Read(const ContentJson& value, const ContentPath& path, std::string& out) {
    if (!value.IsText()) {
        Error(path, "expected text, got " + Describe(value));
        return false;
    }
    if (value.AsText().empty()) {
        Error(path, "must not be empty");
        return false;
    }
    out = value.AsText();
    return true;
}

bool ContentReader::IsList(const ContentJson& value, const ContentPath& path) {
    if (value.IsList()) return true;
    Error(path, "expected a list, got " + Describe(value));
    return false;
}

bool ContentReader::IsObject(const ContentJson& value, const ContentPath& path) {
    if (value.IsObject()) return true;
    Error(path, "expected an object, got " + Describe(value));
    return false;
}

ContentObject::ContentObject(ContentReader& reader, const ContentJson& value, const ContentPath& path)
    : reader_(reader), path_(path) {
    // For a value that is no object this one error is all: object_ stays null, and later reads and
    // Finish do nothing.
    if (!reader_.IsObject(value, path_)) return;
    object_ = &value;
    memberCount_ = value.size();
    if (memberCount_ > kMaskedMembers) knownMany_.assign(memberCount_, false);
}

// Searches in a ring from the member after the last one read, so fields read in file order are
// found at the first comparison. With 5 members and a start of 3 the order is 3, 4, 0, 1, 2; a
// start of 5 wraps to 0 at once. Returning the member count means not found, which also covers an
// empty object.
size_t ContentObject::Find(std::string_view key) const {
    size_t member = nextMember_;
    for (size_t step = 0; step < memberCount_; ++step, ++member) {
        if (member == memberCount_) member = 0;
        if (Member(member).key == key) return member;
    }
    return memberCount_;
}

// An empty knownMany_ means the mask is in use. It serves up to 64 members, so the shift stays at
// 63 or less, as a 64-bit type requires.
bool ContentObject::IsKnown(size_t member) const {
    return knownMany_.empty() ? ((knownMask_ >> member) & 1) != 0 : knownMany_[member];
}

void ContentObject::MarkKnown(size_t member) {
    if (knownMany_.empty())
        knownMask_ |= uint64_t{1} << member;
    else
        knownMany_[member] = true;
}

// Does not mark the key: one that is only tested here and never read is still reported by Finish.
bool ContentObject::Has(std::string_view key) const {
    return object_ && Find(key) < memberCount_;
}

const ContentJson* ContentObject::Get(std::string_view key) {
    if (!object_) return nullptr;
    const size_t member = Find(key);
    if (member == memberCount_) {
        reader_.Error(PathOf(key), "missing");
        return nullptr;
    }
    // Marked before the value's kind is checked, so a field of the wrong kind gives one error and
    // not an unknown key as well.
    MarkKnown(member);
    nextMember_ = member + 1;
    return &Member(member).value;
}

const ContentJson* ContentObject::List(std::string_view key) {
    const ContentJson* value = Get(key);
    return value && reader_.IsList(*value, PathOf(key)) ? value : nullptr;
}

void ContentObject::Finish() {
    if (!object_) return;
    for (size_t member = 0; member < memberCount_; ++member) {
        if (!IsKnown(member)) reader_.Error(PathOf(Member(member).key), "unknown key");
    }
}

}  // namespace Marnivo
