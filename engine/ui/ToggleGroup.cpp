/*
 * Enforces exclusivity by calling back into each toggle's SetIsOn, so those switched off raise
 * their own events.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::NotifyToggleOn(const Toggle& toggle) {
    // Iterates over a fresh vector, so listeners that join or leave the group do not disturb the
    // loop.
    for (Toggle* other : ActiveToggles()) {
        if (other != &toggle) other->SetIsOn(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& toggle : toggles_) {
        if (toggle && toggle->isOn()) on.push_back(toggle.get());
    }
    return on;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // Joining is when entries of destroyed toggles are purged.
    std::erase_if(toggles_, [](const Ref<Toggle>& member) { return !member; });
    toggles_.push_back(&toggle);
}

void ToggleGroup::UnregisterToggle(const Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& member) { return member.get() == &toggle; });
}

}  // namespace engine
