#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Marnivo {

// The level countdown on the HUD label. Crashes count only while it has time left.
class UITimerController : public engine::Behaviour {
public:
    static engine::Ref<UITimerController> instance;

    float timerTime = 300;  // seconds left

    void Awake() override;
};

}  // namespace Marnivo
