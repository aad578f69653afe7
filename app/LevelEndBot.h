#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/LevelModeEnum.h"

namespace engine {
class Runtime;
}

namespace Marnivo {
class UIIngameEnd;
}

namespace vorgan {

// How the bot leaves a level's end window.
enum class WayOut { next, restart, map };

const char* ToString(WayOut wayOut);
std::optional<WayOut> WayOutFromString(std::string_view name);

// The bot's rules at the end of a level (the bot's, not the game's).
struct LevelEndPolicy {
    bool watchX3 = false;  // watch the video that triples the level's total
    WayOut after = WayOut::next;
};

// What the result window summed up, as the player reads it, and how the bot left.
struct LevelEndFigures {
    bool summary = false;         // the result window listed the level's tasks
    std::vector<bool> taskStars;  // per task of the level, for the mode played, as saved
    bool enemyStar = false;
    std::vector<int> taskRewards;  // per task, what its row paid
    int enemiesReward = 0;
    int bonus = 0;
    int radiation = 0;
    int rewardTotal = 0;
    bool x3 = false;     // the video was watched and the total shows tripled
    std::string wayOut;  // the button the bot pressed; empty when it found none
};

// The level's end windows (won or fallen, and lost); a level finds them once when it comes in.
std::vector<engine::Ref<Marnivo::UIIngameEnd>> EndWindows();
// The first of `windows` on screen; null when none is open.
engine::Ref<Marnivo::UIIngameEnd> OpenEndWindow(
    const std::vector<engine::Ref<Marnivo::UIIngameEnd>>& windows);
// The level's end window on screen, looked up in the world; null when none is open.
engine::Ref<Marnivo::UIIngameEnd> OpenEndWindow();

// At the level's open end window: reads the summary, watches the x3 video when the policy says so,
// declines a rating prompt and presses the way out. The next scene comes in with the next frames.
LevelEndFigures LeaveLevel(engine::Runtime& runtime, const engine::Ref<Marnivo::UIIngameEnd>& window,
                           const LevelEndPolicy& policy, Marnivo::LevelModeEnum mode, std::ostream& out);

}  // namespace vorgan
