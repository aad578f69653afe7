#include "game/ui/windows/UIUpgradeScreen.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ui/windows/UIBuyUpgradeWidget.h"

namespace Marnivo {

void UIUpgradeScreen::Start() {
    RefreshWidgets();
}

void UIUpgradeScreen::Show() {
    RefreshWidgets();
    UIBaseWindow::Show();
    engine::Time::SetTimeScale(1);
}

namespace {

// The rows switched on within the container, whether or not the window itself is open: the map
// refreshes them while the window is closed to decide its exclamation marks.
void CollectRows(const engine::GameObject& object, std::vector<UIBuyUpgradeWidget*>& rows) {
    for (UIBuyUpgradeWidget* row : object.GetComponents<UIBuyUpgradeWidget>()) rows.push_back(row);
    for (const engine::GameObject* child : object.children()) {
        if (child->activeSelf()) CollectRows(*child, rows);
    }
}

}  // namespace

void UIUpgradeScreen::RefreshWidgets() {
    if (!upgradeContainer) return;
    std::vector<UIBuyUpgradeWidget*> rows;
    CollectRows(*upgradeContainer, rows);
    for (UIBuyUpgradeWidget* row : rows) {
        row->upgradeComplete = false;
        row->RefreshWidget();
    }
}

}  // namespace Marnivo
