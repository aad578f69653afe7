#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable {
public:
    Event<> onClick;

    // A tap: raises onClick only when the button is interactable, enabled and on an active object.
    void Click();
};

}  // namespace engine
