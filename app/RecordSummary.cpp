/*
 * Turns the save record into indented lines of text, using the content catalogue for names and
 * totals. The record holds only flags by position, so entry i of its level or monster data is
 * matched with entry i of the catalogue.
 */
#include "app/RecordSummary.h"

#include <fmt/format.h>

#include "content/GameContent.h"
#include "game/core/PersistentDataManager.h"

namespace vorgan {

namespace {
// "2 of 12 (Harbor, OldTown)"
template <class Entries, class Unlocked, class Name>
std::string UnlockedList(const Entries& entries, size_t total, Unlocked unlocked, Name name) {
    // The total is passed in because it comes from the catalogue, not from the record's entries.
    // With flags on, off, on, names A, B, C and a total of 3, the result is "2 of 3 (A, C)"; with
    // none unlocked it is "0 of 3", without brackets.
    std::string names;
    int count = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!unlocked(entries[i])) continue;
        names += (count++ ? ", " : "") + name(i);
    }
    return fmt::format("{} of {}{}", count, total, count ? " (" + names + ")" : "");
}
}  // namespace

std::string DescribeRecord(const Marnivo::PersistentDataManager& record,
                           const Marnivo::GameContent& content) {
    // A record may have more entries than the catalogue; those show as "?" instead of reading past
    // its end.
    auto levelName = [&](size_t i) { return i < content.levels.size() ? content.levels[i].name : "?"; };
    auto monsterName = [&](size_t i) { return i < content.monsters.size() ? content.monsters[i].name : "?"; };
    std::string text;
    text += fmt::format("  rads: {}\n", record.coinCount);
    text += fmt::format("  rage charges: {}, fire-breath charges: {}\n", record.rageCount,
                        record.firebreathCount);
    text +=
        "  unlocked levels: " +
        UnlockedList(
            record.levelData, content.levels.size(), [](const auto& l) { return l.unlocked; }, levelName) +
        "\n";
    text += fmt::format("  stars: {}\n", record.GetStarsCount());
    text += "  unlocked monsters: " +
            UnlockedList(
                record.persistentMonsterData, content.monsters.size(),
                [](const auto& m) { return m.unlocked; }, monsterName) +
            "\n";
    text += fmt::format("  launches counted: {}\n", record.timesLaunched);
    return text;
}

}  // namespace vorgan
