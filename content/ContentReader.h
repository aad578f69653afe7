#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentLoader.h"
#include "content/ContentPath.h"
#include "engine/platform/JsonDocument.h"

namespace Marnivo {

using ContentJson = engine::JsonValue;

// The range a number must lie in; every number must also fit its type (32-bit int, finite float).
enum class Bound { any, nonNegative, positive, unitInterval };

// Reads one content file and its values, adding an error with the field path for every problem found.
// Each read returns whether the value was taken; on false the field keeps what it had.
class ContentReader {
public:
    ContentReader(std::string file, std::vector<ContentError>& errors);

    // Parses the file in `folder`; false (with an error) when it is missing, not JSON (nesting too deep
    // included) or not an object. Duplicate keys, which JSON would silently collapse, are errors too.
    bool Open(const std::filesystem::path& folder);
    const ContentJson& root() const { return document_.root(); }
    const std::string& file() const { return file_; }

    void Error(const ContentPath& path, std::string message);

    bool Read(const ContentJson& value, const ContentPath& path, int32_t& out, Bound bound = Bound::any);
    bool Read(const ContentJson& value, const ContentPath& path, float& out, Bound bound = Bound::any);
    bool Read(const ContentJson& value, const ContentPath& path, double& out, Bound bound = Bound::any);
    bool Read(const ContentJson& value, const ContentPath& path, bool& out);
    bool Read(const ContentJson& value, const ContentPath& path, std::string& out);  // non-empty text
    // Three numbers in a list, such as a position or an RGB colour; `axes` names them in the error.
    bool Read(const ContentJson& value, const ContentPath& path, engine::Vector3& out,
              Bound bound = Bound::any, const char* axes = "x, y, z");
    bool IsList(const ContentJson& value, const ContentPath& path);
    bool IsObject(const ContentJson& value, const ContentPath& path);

private:
    template <class Number>
    bool ReadNumber(const ContentJson& value, const ContentPath& path, Number& out, Bound bound);

    std::string file_;
    std::vector<ContentError>& errors_;
    engine::JsonDocument document_;
};

// The fields of one JSON object. Every key asked for is marked known; Finish reports the others,
// which are usually typos.
class ContentObject {
public:
    ContentObject(ContentReader& reader, const ContentJson& value, const ContentPath& path);
    ContentObject(const ContentObject&) = delete;  // the paths of its fields point at its own
    ContentObject& operator=(const ContentObject&) = delete;

    explicit operator bool() const { return object_ != nullptr; }
    ContentPath PathOf(std::string_view key) const { return path_.Key(key); }
    bool Has(std::string_view key) const;

    // A required field: "missing" when absent.
    template <class T>
    bool Read(std::string_view key, T& out) {
        const ContentJson* value = Get(key);
        return value && reader_.Read(*value, PathOf(key), out);
    }
    template <class T>
    bool Read(std::string_view key, T& out, Bound bound) {
        const ContentJson* value = Get(key);
        return value && reader_.Read(*value, PathOf(key), out, bound);
    }
    // A required field as it stands in the file; null (with an error) when absent.
    const ContentJson* Get(std::string_view key);
    // A required list field; null (with an error) when absent or not a list.
    const ContentJson* List(std::string_view key);

    void Finish();

private:
    static constexpr size_t kMaskedMembers = 64;

    const engine::JsonMember& Member(size_t member) const { return object_->Members()[member]; }
    // The member named `key`, by its place in the file, or the member count when there is none.
    size_t Find(std::string_view key) const;
    bool IsKnown(size_t member) const;
    void MarkKnown(size_t member);

    ContentReader& reader_;
    const ContentJson* object_ = nullptr;
    size_t memberCount_ = 0;
    ContentPath path_;
    size_t nextMember_ = 0;  // where a search starts: fields are mostly read in file order
    // Which members were asked for, by their place in the file: a mask, or a list for wider objects.
    uint64_t knownMask_ = 0;
    std::vector<bool> knownMany_;
};

// Whether any error names `file`; a check that leans on another file runs only when that file read clean.
bool FileHasErrors(const std::vector<ContentError>& errors, const std::string& file);

// "Carz" -> "\"Carz\"", for names in error messages.
std::string Quoted(const std::string& text);

// A value as it reads in the file ("\"Carz\"", "-1", "2.5"), or its kind for lists and objects.
std::string Describe(const ContentJson& value);

}  // namespace Marnivo
