/*
 * Keeps one switch's state in step with its group: the group settles the other toggles before this
 * one's listeners hear.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

ToggleGroup* Toggle::group() const {
    return group_.get();
}

void Toggle::SetIsOn(bool on) {
    ToggleGroup* group = group_.get();
    if (!on && group && !group->allowSwitchOff && group->ActiveToggles() == std::vector<Toggle*>{this})
        return;
    if (on == isOn_) return;
    // Stored before the group is told, so the other toggle sees two on and its SetIsOn(false) is
    // not refused as the last one.
    isOn_ = on;
    if (on && group) group->NotifyToggleOn(*this);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
    group_ = group;
    if (!group) return;
    group->RegisterToggle(*this);
    if (isOn_) group->NotifyToggleOn(*this);
}

void Toggle::Click() {
    if (AcceptsTap()) SetIsOn(!isOn_);
}

}  // namespace engine
