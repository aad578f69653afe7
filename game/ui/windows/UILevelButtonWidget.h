#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/windows/LevelStars.h"

namespace Marnivo {

class UIWindowLocked;
class UIWindowPlay;

// One level on the map: its number, its lock or its star rows, and the play window it opens. The map
// screen draws it (UpdateLevelButtons).
class UILevelButtonWidget : public engine::Behaviour {
public:
    int32_t levelId = 0;  // one-based; the level index is levelId - 1
    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::Text> textId;
    engine::Ref<UIWindowPlay> windowPlay;
    engine::Ref<UIWindowLocked> windowLocked;
    engine::Ref<engine::GameObject> imgLock;  // shown while the level is not open
    engine::Ref<engine::GameObject> starsNormal;
    StarRow starsTier1;  // normal
    StarRow starsTier2;  // hard1
    StarRow starsTier3;  // hard2
    engine::Ref<engine::GameObject> starsHM1;
    engine::Ref<engine::GameObject> starsHM2;
    engine::Ref<engine::Text> starsEarnedText;
    engine::Ref<engine::Text> starsNeededText;
    engine::Ref<engine::GameObject> exclamationIcon;  // the stars have just opened the level

    void Start() override;
    // Opens the play window for an open level; a locked one does nothing.
    void OnClick();
};

}  // namespace Marnivo
