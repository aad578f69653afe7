#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollRect.h"

namespace Marnivo {

// Arrow buttons that page a horizontal scroll view by a fixed step, with a short eased slide during
// play and a jump while a window has paused the game.
class ContentScrollerWidget : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> gridScrollRight;  // layout only
    engine::Ref<engine::GameObject> gridScrollLeft;   // layout only
    engine::Ref<engine::ScrollRect> scrollRect;       // the object's own scroll view when not set

    void Awake() override;
    void Start() override;

    void OnScrollRightPressed();
    void OnScrollLeftPressed();

private:
    void ScrollBy(float step);

    engine::TweenId slide_;
};

}  // namespace Marnivo
