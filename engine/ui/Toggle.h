#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off switch, optionally one of a group of which at most one is on.
class Toggle final : public Selectable {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the state changes. Turning it on switches the rest of its group
    // off; the last one on in a group that may not be all off stays on.
    void SetIsOn(bool on);

    ToggleGroup* group() const;
    // Joining a group while on switches the group's other toggles off.
    void SetGroup(ToggleGroup* group);

    // A tap: flips it when it is interactable, enabled and on an active object.
    void Click();

private:
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
