#pragma once

namespace engine {
class GameObject;
}

namespace Marnivo {

// The game's settings under `parent`: a button that opens the panel, and in it the control-scheme
// selector and a close button.
engine::GameObject* BuildSettingsPanel(engine::GameObject* parent);

}  // namespace Marnivo
