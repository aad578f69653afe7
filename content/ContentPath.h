#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Marnivo {

// Where a value stands in its file, such as levels[3].tasks[0].type: the path it extends and one key
// or index. Reading a field makes no text; Text() spells the path out when an error names it. A path
// points at the one it extends and views its key (a literal, or a key of the document), so it lives
// no longer than either: a path is extended only when it has a name, never straight from a path made
// in the same expression.
class ContentPath {
public:
    ContentPath() = default;  // the file itself
    // A field of the file's top object, or a path written out whole ("levels[0].unlocked").
    ContentPath(const char* key) : key_(key), step_(Step::key) {}

    ContentPath Key(std::string_view key) const& { return ContentPath(this, key, 0, Step::key); }
    ContentPath Index(size_t index) const& { return ContentPath(this, {}, index, Step::index); }
    ContentPath Key(std::string_view key) const&& = delete;
    ContentPath Index(size_t index) const&& = delete;

    std::string Text() const;

private:
    enum class Step : unsigned char { none, key, index };

    ContentPath(const ContentPath* parent, std::string_view key, size_t index, Step step)
        : parent_(parent), key_(key), index_(index), step_(step) {}

    void AppendTo(std::string& text) const;

    const ContentPath* parent_ = nullptr;
    std::string_view key_;
    size_t index_ = 0;
    Step step_ = Step::none;
};

}  // namespace Marnivo
