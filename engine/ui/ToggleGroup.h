#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on (tabs, exclusive choices). Toggles join with Toggle::SetGroup.
class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;  // false: the toggle that is on cannot be switched off directly

    // Switches every other toggle of the group off.
    void NotifyToggleOn(const Toggle& toggle);
    bool AnyTogglesOn() const;
    // The toggles of the group that are on.
    std::vector<Toggle*> ActiveToggles() const;

private:
    friend class Toggle;
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(const Toggle& toggle);

    std::vector<Ref<Toggle>> toggles_;  // destroyed toggles read as empty and are skipped
};

}  // namespace engine
