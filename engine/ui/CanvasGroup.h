#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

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

    // The first group in effect for `object` (its own, then its parents' up to and including the
    // first that ignores its parents) for which `refuses` holds; null when none does.
    template <class Test>
    static const CanvasGroup* FirstInEffect(const GameObject& object, Test refuses);
};

template <class Test>
const CanvasGroup* CanvasGroup::FirstInEffect(const GameObject& object, Test refuses) {
    for (const GameObject* level = &object; level; level = level->parent()) {
        bool stop = false;
        for (const CanvasGroup* group : level->GetComponents<CanvasGroup>()) {
            if (refuses(*group)) return group;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return nullptr;
    }
    return nullptr;
}

}  // namespace engine
