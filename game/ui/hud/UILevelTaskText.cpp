#include "game/ui/hud/UILevelTaskText.h"

namespace Marnivo {

void UILevelTaskText::ShowEnemiesTask() {
    showingEnemiesTask_ = true;
}

}  // namespace Marnivo
