#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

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

}  // namespace vorgan
