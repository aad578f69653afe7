#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace Marnivo {

// A tab bar: one toggle per tab, and the panel of the selected tab shown.
class UITabSelectorWidget : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> tabPanels;
    std::vector<engine::Ref<engine::Toggle>> tabs;

    // At first activation, so that a tab chosen right after the first Show() is not reset a frame later.
    void Awake() override;
    void ChangeTab(int index);
    // Brings the labels' opacity and the panels in line with the toggles.
    void RefreshTab();
};

}  // namespace Marnivo
