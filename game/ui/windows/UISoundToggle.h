#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Marnivo {

// The sound switch. Each of its two looks shows what a press would do: `soundOn` while the sound is
// off, `soundOff` while it is on.
class UISoundToggle : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> soundOn;
    engine::Ref<engine::GameObject> soundOff;

    void Start() override;
    void OnToggleSound();

private:
    void UpdateToggle();
};

}  // namespace Marnivo
