#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace engine {

// A quick reader for the JSON our own files hold: ASCII text without escapes, short whole numbers,
// decimals. It hands the same reading events to `handler` as the JSON library's reader would, but each
// text and key as a view into the text it reads, and gives up (false) on anything else: malformed
// text, escapes, bytes beyond ASCII, long whole numbers, or a handler that refuses an event. The caller
// then reads the text again with the library, which gives the exact error with its line and column.
// The library's own reader spends most of its time keeping each token's text for those messages.
template <class Handler>
class PlainJsonReader {
public:
    PlainJsonReader(std::string_view text, Handler& handler) : text_(text), handler_(handler) {}

    bool Read() {
        SkipSpace();
        if (!Value()) return false;
        SkipSpace();
        return at_ == text_.size();
    }

private:
    bool Value() {
        if (at_ == text_.size()) return false;
        switch (text_[at_]) {
            case '{':
                return Object();
            case '[':
                return List();
            case '"': {
                std::string_view text;
                return String(text) && handler_.string(text);
            }
            case 't':
                return Word("true") && handler_.boolean(true);
            case 'f':
                return Word("false") && handler_.boolean(false);
            case 'n':
                return Word("null") && handler_.null();
            default:
                return Number();
        }
    }

    bool Object() {
        ++at_;
        if (!handler_.start_object(std::size_t(-1))) return false;
        SkipSpace();
        if (Take('}')) return handler_.end_object();
        do {
            SkipSpace();
            std::string_view key;
            if (!String(key) || !handler_.key(key)) return false;
            SkipSpace();
            if (!Take(':')) return false;
            SkipSpace();
            if (!Value()) return false;
            SkipSpace();
        } while (Take(','));
        return Take('}') && handler_.end_object();
    }

    bool List() {
        ++at_;
        if (!handler_.start_array(std::size_t(-1))) return false;
        SkipSpace();
        if (Take(']')) return handler_.end_array();
        do {
            SkipSpace();
            if (!Value()) return false;
            SkipSpace();
        } while (Take(','));
        return Take(']') && handler_.end_array();
    }

    bool String(std::string_view& out) {
        if (!Take('"')) return false;
        const size_t start = at_;
        Skip(kPlain);
        if (!Take('"')) return false;  // an escape, a control character or a byte beyond ASCII
        out = text_.substr(start, at_ - 1 - start);
        return true;
    }

    bool Number() {
        const size_t start = at_;
        const bool negative = Take('-');
        const size_t digitsStart = at_;
        if (Take('0')) {
            if (IsDigit()) return false;
        } else if (!SkipDigits()) {
            return false;
        }
        const size_t digits = at_ - digitsStart;
        bool whole = true;
        if (Take('.')) {
            whole = false;
            if (!SkipDigits()) return false;
        }
        if (Take('e') || Take('E')) {
            whole = false;
            if (!Take('+')) Take('-');
            if (!SkipDigits()) return false;
        }
        if (whole) {
            if (digits > 18) return false;  // may not fit; the library decides
            uint64_t value = 0;
            for (size_t i = digitsStart; i < at_; ++i) value = value * 10 + uint64_t(text_[i] - '0');
            // As the library types them: unsigned unless written with a minus sign.
            return negative ? handler_.number_integer(-static_cast<int64_t>(value))
                            : handler_.number_unsigned(value);
        }
        double value = 0;
        const char* first = text_.data() + start;
        const char* last = text_.data() + at_;
        const auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc() || end != last || !std::isfinite(value)) return false;
        return handler_.number_float(value, std::string_view(first, static_cast<size_t>(last - first)));
    }

    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }
    bool Take(char c) {
        if (at_ == text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    bool IsDigit() const { return at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9'; }
    bool SkipDigits() {
        const size_t start = at_;
        while (IsDigit()) ++at_;
        return at_ > start;
    }
    void SkipSpace() { Skip(kSpace); }
    // Moves past the characters of a kind, looked up in one table: most of a file is such runs.
    void Skip(unsigned char kind) {
        const char* const text = text_.data();
        size_t at = at_;
        while (at < text_.size() && (kKinds[static_cast<unsigned char>(text[at])] & kind) != 0) ++at;
        at_ = at;
    }

    // Text that a string holds as it stands (printable ASCII but the quote and the backslash), and
    // the space between tokens.
    static constexpr unsigned char kPlain = 1;
    static constexpr unsigned char kSpace = 2;
    static constexpr std::array<unsigned char, 256> kKinds = [] {
        std::array<unsigned char, 256> kinds{};
        for (size_t c = 0x20; c <= 0x7e; ++c) kinds[c] = kPlain;
        kinds['"'] = 0;
        kinds['\\'] = 0;
        for (const char c : {' ', '\n', '\r', '\t'}) kinds[static_cast<unsigned char>(c)] |= kSpace;
        return kinds;
    }();

    std::string_view text_;
    Handler& handler_;
    size_t at_ = 0;
};

}  // namespace engine
