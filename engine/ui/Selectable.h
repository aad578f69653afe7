#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Base of the widgets a player can use (buttons, toggles, sliders).
class Selectable : public Behaviour {
public:
    bool interactable = true;

    // Its own flag and every CanvasGroup above it allow interaction.
    bool IsInteractable() const;

protected:
    Selectable() = default;
    // A tap reaches it: interactable, enabled and on an active object.
    bool AcceptsTap() const { return isActiveAndEnabled() && IsInteractable(); }
};

}  // namespace engine
