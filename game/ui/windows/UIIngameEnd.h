#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/windows/UIBaseWindow.h"

namespace Marnivo {

// Base of the level's end windows (won, lost, pause).
class UIIngameEnd : public UIBaseWindow {
public:
    engine::Ref<engine::Text> labelText;
    engine::Ref<engine::GameObject> frameWin;
    engine::Ref<engine::GameObject> frameLose;

    // Opens the window for the level's end.
    virtual void OnInit();

protected:
    bool skipInterstitialOnce = false;
};

}  // namespace Marnivo
