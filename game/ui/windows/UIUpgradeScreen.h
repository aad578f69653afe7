#pragma once

#include "engine/core/Ref.h"
#include "game/ui/windows/UIBaseWindow.h"

namespace Marnivo {

// The upgrade window of the map: one row per upgrade under upgradeContainer. Unlike other windows it
// leaves the game running while shown.
class UIUpgradeScreen : public UIBaseWindow {
public:
    engine::Ref<engine::GameObject> upgradeContainer;

    void Start() override;
    void Show() override;
    // Every row under the container, in hierarchy order, recomputes its price, level and button.
    void RefreshWidgets();
};

}  // namespace Marnivo
