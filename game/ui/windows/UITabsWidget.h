#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Marnivo {

// The look of one tab button: the selected tab shows no back image and a fully opaque label, the
// others an opaque back image and a half-transparent label.
class UITabsWidget : public engine::Behaviour {
public:
    engine::Ref<engine::Image> backImg;

    void Awake() override;
    void RefreshTab();
};

}  // namespace Marnivo
