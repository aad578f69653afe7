#pragma once

namespace engine {
class GameObject;
}

namespace Marnivo {

class UIIngameController;

// The level's watch-a-video windows on `canvas`, wired into the hub: the fire-breath offer, the
// revive offer, the no-video notice and the lootbox opening, with the HUD's lootbox button that
// opens it.
void BuildRewardWindows(UIIngameController* hud, engine::GameObject* canvas);

}  // namespace Marnivo
