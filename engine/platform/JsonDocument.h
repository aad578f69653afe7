#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

struct JsonMember;

// One value of a read document. It points into its document's memory and lives as long as the document.
class JsonValue {
public:
    // Whole numbers keep the library's typing: unsigned unless written with a minus sign.
    enum class Kind : uint8_t { null, boolean, integer, unsignedInteger, real, text, list, object };

    JsonValue() = default;
    static JsonValue Bool(bool value);
    static JsonValue Integer(int64_t value);
    static JsonValue Unsigned(uint64_t value);
    static JsonValue Real(double value);
    static JsonValue Text(std::string_view text);
    static JsonValue List(std::span<const JsonValue> items);
    static JsonValue Object(std::span<const JsonMember> members);

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::null; }
    bool IsBool() const { return kind_ == Kind::boolean; }
    bool IsWholeNumber() const { return kind_ == Kind::integer || kind_ == Kind::unsignedInteger; }
    bool IsNumber() const { return IsWholeNumber() || kind_ == Kind::real; }
    bool IsText() const { return kind_ == Kind::text; }
    bool IsList() const { return kind_ == Kind::list; }
    bool IsObject() const { return kind_ == Kind::object; }

    bool AsBool() const { return boolean_; }
    int64_t AsInteger() const { return integer_; }
    uint64_t AsUnsigned() const { return unsigned_; }
    // Any number as a double, as the library converts it.
    double AsDouble() const;
    std::string_view AsText() const { return {static_cast<const char*>(data_), size_}; }

    // A list's items or an object's members, in file order; 0 for anything else.
    size_t size() const { return IsList() || IsObject() ? size_ : 0; }
    bool empty() const { return size() == 0; }
    std::span<const JsonValue> Items() const;
    const JsonValue& operator[](size_t item) const { return static_cast<const JsonValue*>(data_)[item]; }
    std::span<const JsonMember> Members() const;
    // An object's member named `key`; null when there is none, or this is no object.
    const JsonValue* Find(std::string_view key) const;

private:
    explicit JsonValue(Kind kind, const void* data = nullptr, size_t size = 0)
        : kind_(kind), size_(size), data_(data) {}

    Kind kind_ = Kind::null;
    size_t size_ = 0;  // of a text, a list or an object
    union {
        bool boolean_;
        int64_t integer_;
        uint64_t unsigned_;
        double real_;
        const void* data_ = nullptr;  // a text's letters, a list's items or an object's members
    };
};

struct JsonMember {
    std::string_view key;
    JsonValue value;
};

// A JSON document as read from text: every value, key and text in a few blocks of its own, freed at
// once. Reading content makes thousands of values that live only until the file is read.
class JsonDocument {
public:
    JsonDocument() = default;
    JsonDocument(JsonDocument&&) = default;
    JsonDocument& operator=(JsonDocument&&) = default;

    const JsonValue& root() const { return root_; }
    void SetRoot(const JsonValue& root) { root_ = root; }

    std::string_view Keep(std::string_view text);
    std::span<const JsonValue> Keep(std::span<const JsonValue> items);
    std::span<const JsonMember> Keep(std::span<const JsonMember> members);

private:
    void* Allocate(size_t bytes);

    JsonValue root_;
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* free_ = nullptr;
    size_t freeBytes_ = 0;
    size_t lastBlockBytes_ = 0;
};

}  // namespace engine
