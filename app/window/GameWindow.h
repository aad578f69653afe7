#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "app/GameSession.h"
#include "game/core/LevelModeEnum.h"

namespace vorgan {

struct WindowOptions {
    std::optional<int> level;  // unset: the start-up flow decides (first level or map)
    Marnivo::LevelModeEnum mode = Marnivo::LevelModeEnum::normal;
    // The bot plays while you watch: the level's bots on --level, otherwise the whole campaign.
    bool bot = false;
    int width = 1280;
    int height = 720;
    std::filesystem::path screenshot;  // with `after`: save the picture then and quit
    double after = 0;                  // seconds of the run's clock (the game's pauses included)

    bool campaign() const { return bot && !level; }
};

struct WindowSize {
    int width = 0;
    int height = 0;
};

constexpr WindowSize kSmallestWindow{160, 120};
constexpr WindowSize kLargestWindow{8192, 8192};

// "WxH" in decimal digits and nothing else, each side within the smallest and largest window; nullopt
// for anything else.
std::optional<WindowSize> ParseWindowSize(std::string_view text);

// Plays the game in a desktop window (SDL2, OpenGL 3.3 core) drawn from the scene's and the
// interface's values; with the bot and no level, the campaign as `vorgan campaign` plays it, day
// after day, shown frame by frame. With a screenshot the clock runs at a fixed step as fast as it can,
// only the last frame is drawn, and the window may be hidden. Returns the process exit code.
int RunGameWindow(const SessionOptions& session, const WindowOptions& options);

}  // namespace vorgan
