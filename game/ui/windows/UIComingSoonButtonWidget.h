#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/windows/UIBaseWindow.h"

namespace Marnivo {

// A button for something not in the game yet: it opens the coming-soon window.
class UIComingSoonButtonWidget : public engine::Behaviour {
public:
    engine::Ref<UIBaseWindow> windowComingSoon;

    void OnClick();
};

}  // namespace Marnivo
