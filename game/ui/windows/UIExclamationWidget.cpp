/*
 * Copies the map screen's upgrade flag to its own object's active state, at start and on Refresh.
 */
#include "game/ui/windows/UIExclamationWidget.h"

#include "game/ui/windows/UIMapScreen.h"

namespace Marnivo {

void UIExclamationWidget::Start() {
    Refresh();
}

void UIExclamationWidget::Refresh() {
    if (!mapScreen) return;
    gameObject()->SetActive(mapScreen->displayUpgradeExclamation);
}

}  // namespace Marnivo
