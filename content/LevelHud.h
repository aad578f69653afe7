#pragma once

namespace engine {
class GameObject;
}

namespace Marnivo {

class UIIngameController;

// The level's HUD under `safeArea`: health, counters, power and steering buttons, the in-level
// windows, all wired into the hub it returns.
UIIngameController* BuildLevelHud(engine::GameObject* canvas, engine::GameObject* safeArea);

}  // namespace Marnivo
