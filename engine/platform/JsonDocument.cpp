/*
 * Builds JSON values as small tagged records and stores their contents in blocks that the document
 * owns. A text, list or object value only points at its data, so that data must outlive it. The
 * Keep overloads copy such data into the blocks, one level at a time, so a nested value is kept
 * from the inside out.
 */
#include "engine/platform/JsonDocument.h"

#include <algorithm>
#include <cstring>

namespace engine {

JsonValue JsonValue::Bool(bool value) {
    JsonValue made(Kind::boolean);
    made.boolean_ = value;
    return made;
}

JsonValue JsonValue::Integer(int64_t value) {
    JsonValue made(Kind::integer);
    made.integer_ = value;
    return made;
}

JsonValue JsonValue::Unsigned(uint64_t value) {
    JsonValue made(Kind::unsignedInteger);
    made.unsigned_ = value;
    return made;
}

JsonValue JsonValue::Real(double value) {
    JsonValue made(Kind::real);
    made.real_ = value;
    return made;
}

JsonValue JsonValue::Text(std::string_view text) {
    return JsonValue(Kind::text, text.data(), text.size());
}

JsonValue JsonValue::List(std::span<const JsonValue> items) {
    return JsonValue(Kind::list, items.data(), items.size());
}

JsonValue JsonValue::Object(std::span<const JsonMember> members) {
    return JsonValue(Kind::object, members.data(), members.size());
}

// Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992. Other kinds give
// 0, so a caller that must tell them from a real zero checks the kind first.
double JsonValue::AsDouble() const {
    switch (kind_) {
        case Kind::integer:
            return static_cast<double>(integer_);
        case Kind::unsignedInteger:
            return static_cast<double>(unsigned_);
        case Kind::real:
            return real_;
        default:
            return 0;
    }
}

std::span<const JsonValue> JsonValue::Items() const {
    // The data pointer is untyped, so the cast below is right only for this kind.
    if (!IsList()) return {};
    return {static_cast<const JsonValue*>(data_), size_};
}

std::span<const JsonMember> JsonValue::Members() const {
    if (!IsObject()) return {};
    return {static_cast<const JsonMember*>(data_), size_};
}

// Scans in order, so the first of two equal keys wins. A value that is not an object has no
// members and gives nullptr.
const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const JsonMember& member : Members())
        if (member.key == key) return &member.value;
    return nullptr;
}

std::string_view JsonDocument::Keep(std::string_view text) {
    if (text.empty()) return {};
    char* kept = static_cast<char*>(Allocate(text.size()));
    std::memcpy(kept, text.data(), text.size());
    return {kept, text.size()};
}

std::span<const JsonValue> JsonDocument::Keep(std::span<const JsonValue> items) {
    if (items.empty()) return {};
    auto* kept = static_cast<JsonValue*>(Allocate(items.size_bytes()));
    // Constructs the copies in raw block memory. No destructor runs for them when the block is
    // freed, so JsonValue and JsonMember must not own anything.
    std::uninitialized_copy(items.begin(), items.end(), kept);
    return {kept, items.size()};
}

std::span<const JsonMember> JsonDocument::Keep(std::span<const JsonMember> members) {
    if (members.empty()) return {};
    auto* kept = static_cast<JsonMember*>(Allocate(members.size_bytes()));
    std::uninitialized_copy(members.begin(), members.end(), kept);
    return {kept, members.size()};
}

// Blocks double in size, so a document takes a handful whatever its size.
void* JsonDocument::Allocate(size_t bytes) {
    constexpr size_t kAlignment = alignof(JsonMember);
    // Rounding every size up keeps the next free address aligned: with an alignment of 8, a text
    // of 13 bytes takes 16. JsonMember contains a JsonValue, so its alignment serves both.
    bytes = (bytes + kAlignment - 1) / kAlignment * kAlignment;
    if (bytes > freeBytes_) {
        constexpr size_t kFirstBlock = 8 * 1024;
        // Doubled below, so the first block has 8 KiB and the next 16 KiB. A larger request gets a
        // block of its own size, and doubling goes on from there.
        const size_t last = blocks_.empty() ? kFirstBlock / 2 : lastBlockBytes_;
        lastBlockBytes_ = std::max(last * 2, bytes);
        // The rest of the previous block is given up. Older blocks stay where they are, so
        // pointers already handed out remain valid.
        blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(lastBlockBytes_));
        free_ = blocks_.back().get();
        freeBytes_ = lastBlockBytes_;
    }
    void* taken = free_;
    free_ += bytes;
    freeBytes_ -= bytes;
    return taken;
}

}  // namespace engine
