#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Marnivo {

// The back image of one tab button: none on the selected tab, opaque on the others. The labels are
// dimmed by the tab bar, which sees every tab.
class UITabsWidget : public engine::Behaviour {
public:
    engine::Ref<engine::Image> backImg;

    void Awake() override;
    void RefreshTab();
};

}  // namespace Marnivo
