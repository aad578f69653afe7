#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Marnivo {

// A hidden button: enough presses turn the cheat mode on for this run and show the cheat button.
class CheatModeEnabler : public engine::Behaviour {
public:
    static constexpr int32_t kDefaultUnlockThreshold = 7;

    engine::Ref<engine::GameObject> cheatButton;
    int32_t unlockThreshold = kDefaultUnlockThreshold;  // presses that turn the cheat mode on

    void OnCheatButton();

private:
    int32_t pressCount = 0;
};

}  // namespace Marnivo
