#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable {
public:
    Event<> onClick;
    Event<> onPointerDown;  // a finger went down on it (steering buttons are held, not clicked)
    Event<> onPointerUp;

    // Each raises its event only when the button is interactable, enabled and on an active object.
    void Click();  // a tap
    void PointerDown();
    void PointerUp();
};

}  // namespace engine
