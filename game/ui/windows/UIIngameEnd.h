#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/windows/UIBaseWindow.h"

namespace Marnivo {

// Base of the level's end windows (won, lost, pause): the three ways out of a level, each with the
// chance of an interstitial on the way.
class UIIngameEnd : public UIBaseWindow {
public:
    engine::Ref<engine::Text> labelText;  // set in the scene; nothing here reads it
    engine::Ref<engine::GameObject> frameWin;
    engine::Ref<engine::GameObject> frameLose;

    // Opens the window for the level's end.
    virtual void OnInit();

    // The ways out: the same level in the same mode, the map, the next level.
    void LevelRestart();
    void LevelEnd();
    void OnContinue();

protected:
    // Shows the window with the frame of how the level went: won only when every enemy is gone.
    void ShowResult();

    bool skipInterstitialOnce = false;  // the next way out shows no interstitial

private:
    void OnLevelFinish(bool hasWon);

    bool isWin = false;
};

}  // namespace Marnivo
