/*
 * Turns the group search into a yes or no; an object under no group is allowed.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    return !FirstInEffect(object, [](const CanvasGroup& group) { return !group.interactable; });
}

}  // namespace engine
