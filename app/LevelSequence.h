#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/LevelRun.h"

namespace vorgan {

class GameSession;

// Levels first to last of the catalogue, both included.
struct LevelRange {
    int first = 0;
    int last = 0;
};

// "3-7" (or a single "3"); none for anything else or a range that runs backwards.
std::optional<LevelRange> ParseLevelRange(std::string_view text);

// Plays the levels one after another in one game, as a player going "next level" would: the bot
// leaves each level by its next-level button and the last one by the policy's way out. Stops after a
// level that did not end or was not left for the next one.
std::vector<PlayOutcome> PlayLevels(GameSession& session, const PlayOptions& options, LevelRange range,
                                    std::ostream& out);

// One outcome as its JSON object; several as a JSON array of them.
std::string OutcomesJson(const std::vector<PlayOutcome>& outcomes, bool asList);

}  // namespace vorgan
