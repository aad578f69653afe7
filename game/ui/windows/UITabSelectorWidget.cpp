/*
 * Selects a tab through its toggle, then derives the label opacity and the visible panels from the
 * state of the toggles, so RefreshTab has to follow each change made here.
 */
#include "game/ui/windows/UITabSelectorWidget.h"

#include "engine/core/Debug.h"
#include "engine/ui/Text.h"

namespace Marnivo {

void UITabSelectorWidget::Awake() {
    // Clearing the toggles first makes tab 0 the starting tab, whatever the scene had switched on.
    for (const auto& tab : tabs) {
        if (tab) tab->SetIsOn(false);
    }
    if (!tabs.empty() && tabs.front()) tabs.front()->SetIsOn(true);
    RefreshTab();
}

void UITabSelectorWidget::ChangeTab(int index) {
    if (index < 0 || index >= static_cast<int>(tabs.size()) || !tabs[index]) {
        engine::Debug::LogWarning("No tab " + std::to_string(index));
        return;
    }
    tabs[index]->SetIsOn(true);
    RefreshTab();
}

void UITabSelectorWidget::RefreshTab() {
    for (size_t i = 0; i < tabs.size(); ++i) {
        engine::Toggle* tab = tabs[i].get();
        if (!tab) continue;
        if (auto* label = tab->GetComponentInChildren<engine::Text>(true))
            label->color.a = tab->isOn() ? 1.0f : 0.5f;
        // A tab without a panel at its index changes only its label.
        if (i < tabPanels.size() && tabPanels[i]) tabPanels[i]->SetActive(tab->isOn());
    }
}

}  // namespace Marnivo
