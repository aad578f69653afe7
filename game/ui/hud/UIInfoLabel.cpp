/*
 * Sets the text before activating the object; without a text reference it still appears.
 */
#include "game/ui/hud/UIInfoLabel.h"

namespace Marnivo {

void UIInfoLabel::ShowInfo(const std::string& text) {
    if (infoText) infoText->text = text;
    gameObject()->SetActive(true);
}

void UIInfoLabel::Hide() {
    gameObject()->SetActive(false);
}

}  // namespace Marnivo
