#pragma once

#include "app/GameSession.h"
#include "app/WindowOptions.h"

namespace vorgan {

// Plays the game in a desktop window (SDL2, OpenGL 3.3 core) drawn from the scene's and the
// interface's values; with the bot and no level, the campaign as `vorgan campaign` plays it, day
// after day, shown frame by frame. With a screenshot the clock runs at a fixed step as fast as it can,
// only the last frame is drawn, and the window may be hidden. Returns the process exit code.
int RunGameWindow(const SessionOptions& session, const WindowOptions& options);

}  // namespace vorgan
