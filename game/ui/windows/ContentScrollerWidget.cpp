/*
 * Moves a horizontal scroll view by a fixed share of its range per arrow press. Both handlers go
 * through ScrollBy, which keeps the running slide in slide_ so that the next press can stop it.
 */
#include "game/ui/windows/ContentScrollerWidget.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Marnivo {

namespace {
// A share of the normalized range 0 to 1. From 0, two finished presses reach the far end: 0.6,
// then 1.2 clamped to 1.
constexpr float kPageStep = 0.6f;
constexpr float kSlideSeconds = 0.5f;
}  // namespace

void ContentScrollerWidget::Awake() {
    if (!scrollRect) scrollRect = GetComponent<engine::ScrollRect>();
}

void ContentScrollerWidget::Start() {
    if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(0);
}

void ContentScrollerWidget::OnScrollRightPressed() {
    ScrollBy(kPageStep);
}
void ContentScrollerWidget::OnScrollLeftPressed() {
    ScrollBy(-kPageStep);
}

void ContentScrollerWidget::ScrollBy(float step) {
    engine::ScrollRect* view = scrollRect.get();
    if (!view) return;
    // A slide still under way would fight the new one: the new one starts from where it stands.
    engine::Tweening().Kill(slide_);
    slide_ = {};
    const float target = std::clamp(view->horizontalNormalizedPosition() + step, 0.0f, 1.0f);
    // UIBaseWindow::Show sets the time scale to 0; the position is then set at once and no slide
    // is started.
    if (engine::Time::timeScale() < 1) {
        view->SetHorizontalNormalizedPosition(target);
        return;
    }
    // The callbacks run after this method has returned, so they hold a Ref and test it on each
    // call instead of keeping the raw pointer.
    const engine::Ref<engine::ScrollRect> ref(view);
    slide_ = engine::Tweening().Value(
        gameObject(), [ref] { return ref ? ref->horizontalNormalizedPosition() : 0.0f; },
        [ref](float position) {
            if (ref) ref->SetHorizontalNormalizedPosition(position);
        },
        target, kSlideSeconds, engine::Ease::OutCubic);
}

}  // namespace Marnivo
