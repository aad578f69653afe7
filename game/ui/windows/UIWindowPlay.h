#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/LevelModeEnum.h"
#include "game/ui/windows/LevelStars.h"
#include "game/ui/windows/UIBaseWindow.h"

namespace Marnivo {

class UIMapScreen;
class UIWindowNoCoins;

// The start of a level: one button per mode. The hard modes open by stars; free play is bought once
// per level with currency, and until then its start is covered by the offer to buy it.
class UIWindowPlay : public UIBaseWindow {
public:
    engine::Ref<UIMapScreen> mapscreen;
    engine::Ref<engine::GameObject> hardmode1Locker;  // covers the hard1 start while hard1 is closed
    engine::Ref<engine::GameObject> hardmode2Locker;
    engine::Ref<engine::GameObject> hardmode1Text;  // hidden while the star total is too low
    engine::Ref<engine::GameObject> hardmode2Text;
    engine::Ref<engine::GameObject> freeplayLocker;  // covers the free start with the offer to buy it
    engine::Ref<engine::Text> freeplayPriceText;
    engine::Ref<UIWindowNoCoins> windowNoCoins;
    StarRow starsTier1;
    engine::Ref<engine::GameObject> starsHM1;
    StarRow starsTier2;
    engine::Ref<engine::GameObject> starsHM2;
    StarRow starsTier3;

    void Init(int iD);
    void LevelStart();
    void LevelStartFree();
    void LevelStartHard1();
    void LevelStartHard2();
    // Buys free play of the level shown.
    void UnlockPressed();

private:
    void UpdateLockers();
    void UpdateStars();
    bool HardModeOpen(LevelModeEnum mode) const;
    bool FreeplayBought() const;
    void StartLevel(LevelModeEnum mode);

    int32_t Id = 0;
};

}  // namespace Marnivo
