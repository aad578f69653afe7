#pragma once

#include "engine/core/Ref.h"
#include "game/ui/windows/UIBaseWindow.h"
#include "game/ui/windows/UITabSelectorWidget.h"

namespace Marnivo {

// The shop window: rage bundles on tab 0.
class UIShopScreen : public UIBaseWindow {
public:
    engine::Ref<UITabSelectorWidget> tabSelector;
};

}  // namespace Marnivo
