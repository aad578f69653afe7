/*
 * Sets the back image's alpha to 0 while the toggle on the same object is on, and to 1 otherwise.
 */
#include "game/ui/windows/UITabsWidget.h"

#include "engine/ui/Toggle.h"

namespace Marnivo {

void UITabsWidget::Awake() {
    RefreshTab();
}

void UITabsWidget::RefreshTab() {
    const auto* toggle = GetComponent<engine::Toggle>();
    if (!toggle) return;
    const bool on = toggle->isOn();
    if (backImg) backImg->color = engine::Color{1, 1, 1, on ? 0.0f : 1.0f};
}

}  // namespace Marnivo
