#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Visibility and input of a whole panel: its object and everything below it.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;  // false: touches pass through the panel
    bool ignoreParentGroups = false;

    // Whether the groups on `object` and its parents let its widgets be used: every group up to and
    // including the first one that ignores its parents must be interactable.
    static bool AllowsInteraction(const GameObject& object);
};

}  // namespace engine
