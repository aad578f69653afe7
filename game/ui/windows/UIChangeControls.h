#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Marnivo {

// The settings' control-scheme selector: one button per scheme, the saved one shown selected. A new
// choice is saved at once and applies from the next level.
class UIChangeControls : public engine::Behaviour {
public:
    engine::Ref<engine::Button> swipeBtn;
    engine::Ref<engine::Button> screenBtn;
    engine::Ref<engine::Button> bothBtn;

    void Start() override;

    void RefreshButtons();
    // Bound to the three buttons: 0, 1 or 2, as Controls.
    void OnSelect(int option);
};

}  // namespace Marnivo
