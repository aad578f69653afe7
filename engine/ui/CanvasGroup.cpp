#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* level = &object; level; level = level->parent()) {
        bool stop = false;
        for (const CanvasGroup* group : level->GetComponents<CanvasGroup>()) {
            if (!group->interactable)
                return false;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop)
            return true;
    }
    return true;
}

}  // namespace engine
