#pragma once

#include <filesystem>
#include <optional>

#include "app/GameSession.h"
#include "game/core/LevelModeEnum.h"

namespace vorgan {

struct WindowOptions {
    std::optional<int> level;  // unset: the start-up flow decides (first level or map)
    Marnivo::LevelModeEnum mode = Marnivo::LevelModeEnum::normal;
    bool bot = false;  // the bot plays while you watch
    int width = 1280;
    int height = 720;
    std::filesystem::path screenshot;  // with `after`: save the picture then and quit
    double after = 0;                  // seconds of the run's clock (the game's pauses included)
};

// Plays the game in a desktop window (SDL2, OpenGL 3.3 core) drawn from the scene's and the
// interface's values. With a screenshot the clock runs at a fixed step as fast as it can, only the
// last frame is drawn, and the window may be hidden. Returns the process exit code.
int RunGameWindow(const SessionOptions& session, const WindowOptions& options);

}  // namespace vorgan
