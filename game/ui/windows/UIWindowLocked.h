#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/windows/UIBaseWindow.h"

namespace Marnivo {

class UIMapScreen;
class UIWindowNoCoins;

// A level the stars do not open yet: how many stars are missing, and the offer to buy it outright.
class UIWindowLocked : public UIBaseWindow {
public:
    engine::Ref<UIMapScreen> mapscreen;
    engine::Ref<UIWindowNoCoins> windowNoCoins;
    engine::Ref<engine::Text> levelUnlockButtonText;  // the level's price
    engine::Ref<engine::Text> unlockText;             // the stars missing

    void Init(int iD);
    // Buys the level shown.
    void UnlockPressed();

private:
    int32_t Id = 0;
};

}  // namespace Marnivo
