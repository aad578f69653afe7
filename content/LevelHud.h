#pragma once

namespace engine {
class GameObject;
}

namespace Marnivo {

class UIIngameController;
class UILevelTaskText;

// The level's HUD under `safeArea`: health, counters, power and steering buttons, the in-level
// windows, all wired into the hub it returns.
UIIngameController* BuildLevelHud(engine::GameObject* canvas, engine::GameObject* safeArea);

// The task display under `safeArea`: the headline, a counter per task slot with the icons of every
// task type, and the task line whose animation asks for the next task now and then.
UILevelTaskText* BuildTaskDisplay(engine::GameObject* safeArea);

}  // namespace Marnivo
