/*
 * Turns a text such as "3-7" into a level range, plays that range through PlayLevel in one session
 * and writes the outcomes as JSON. PlayLevels adjusts a copy of the caller's options for each
 * level and stops early when a level does not hand over to the next.
 */
#include "app/LevelSequence.h"

#include <ostream>

#include "app/WholeNumber.h"

namespace vorgan {

namespace {

std::optional<int> LevelIndex(std::string_view text) {
    const std::optional<int> value = WholeNumber(text);
    if (!value || *value < 0) return std::nullopt;
    return value;
}

}  // namespace

std::optional<LevelRange> ParseLevelRange(std::string_view text) {
    const size_t dash = text.find('-');
    // Without a dash, substr(0, npos) is the whole text, so "3" gives first and last 3.
    const std::optional<int> first = LevelIndex(text.substr(0, dash));
    const std::optional<int> last =
        dash == std::string_view::npos ? first : LevelIndex(text.substr(dash + 1));
    if (!first || !last || *last < *first) return std::nullopt;
    return LevelRange{*first, *last};
}

std::vector<PlayOutcome> PlayLevels(GameSession& session, const PlayOptions& options, LevelRange range,
                                    std::ostream& out) {
    std::vector<PlayOutcome> outcomes;
    for (int level = range.first; level <= range.last; ++level) {
        // A fresh copy keeps the forced next-level way out from reaching the last level, which
        // follows the caller's policy.
        PlayOptions each = options;
        each.level = level;
        each.continuing = level > range.first;
        if (level < range.last) each.levelEnd.after = WayOut::next;
        if (range.last > range.first) out << "level " << level << "\n";
        outcomes.push_back(PlayLevel(session, each, out));
        const PlayOutcome& played = outcomes.back();
        // A last level skips this test, since nothing follows it.
        if (level < range.last && (!played.ended || played.levelEnd.wayOut != ToString(WayOut::next))) {
            out << "level " << level << " was not left for the next one; the run stops\n";
            break;
        }
    }
    return outcomes;
}

std::string OutcomesJson(const std::vector<PlayOutcome>& outcomes, bool asList) {
    // Without asList only the first outcome is written.
    if (!asList) return outcomes.empty() ? "{}" : outcomes.front().ToJson();
    std::string json = "[";
    for (size_t i = 0; i < outcomes.size(); ++i) json += (i ? ",\n" : "\n") + outcomes[i].ToJson();
    return json + "\n]";
}

}  // namespace vorgan
