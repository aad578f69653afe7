/*
 * Shows a message by activating its own object, and swaps that object for the monster screen when
 * asked.
 */
#include "game/ui/hud/UIMessage.h"

namespace Marnivo {

void UIMessage::ShowMessage(const std::string& message) {
    if (text) text->text = message;
    gameObject()->SetActive(true);
}

void UIMessage::ShowNewMonster() {
    gameObject()->SetActive(false);
    if (GUIMonsterScreen) GUIMonsterScreen->SetActive(true);
}

}  // namespace Marnivo
