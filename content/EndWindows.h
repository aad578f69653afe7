#pragma once

namespace engine {
class GameObject;
}

namespace Marnivo {

class UIIngameLose;
class UIIngamePause;
class UIIngameWin;
class UILevelTaskText;

struct LevelEndWindows {
    UIIngameWin* result = nullptr;
    UIIngameLose* lose = nullptr;
    UIIngamePause* pause = nullptr;
};

// The level's end windows under `canvas`, hidden until opened: the result window with its summary
// rows (icons from `taskDisplay`), the x3 video button and the rate-us prompt; the lose window; the
// pause window, opened by a pause button on `hud`. Their buttons leave by the ways out.
LevelEndWindows BuildEndWindows(engine::GameObject* canvas, engine::GameObject* hud,
                                UILevelTaskText* taskDisplay);

}  // namespace Marnivo
