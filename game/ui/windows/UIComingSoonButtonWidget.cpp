/*
 * A press shows the linked window and does nothing without one.
 */
#include "game/ui/windows/UIComingSoonButtonWidget.h"

namespace Marnivo {

void UIComingSoonButtonWidget::OnClick() {
    if (windowComingSoon) windowComingSoon->Show();
}

}  // namespace Marnivo
