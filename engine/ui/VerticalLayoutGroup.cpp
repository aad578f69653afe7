/*
 * Restacks the rows every LateUpdate, taking heights from the children and overwriting their
 * anchors, pivot and position.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VerticalLayoutGroup::LateUpdate() {
    float top = 0;
    for (GameObject* child : gameObject()->children()) {
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect || !child->activeSelf()) continue;
        const float height = rect->sizeDelta.y;
        rect->anchorMin = {0, 1};
        rect->anchorMax = {1, 1};
        rect->pivot = {0.5f, 1};
        rect->anchoredPosition = {0, -top};
        rect->sizeDelta.x = 0;
        // Heights 40 and 60 with spacing 10 put the tops at 0 and -50.
        top += height + spacing;
    }
}

}  // namespace engine
