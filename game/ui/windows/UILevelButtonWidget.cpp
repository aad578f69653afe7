/*
 * Writes the one-based level number on the button and, on a press, opens the play window with the
 * zero-based index, provided the save holds that level and marks it unlocked.
 */
#include "game/ui/windows/UILevelButtonWidget.h"

#include <string>

#include "game/core/PersistentDataManager.h"
#include "game/ui/windows/UIWindowPlay.h"

namespace Marnivo {

void UILevelButtonWidget::Start() {
    if (textId) textId->text = "Level " + std::to_string(levelId);
}

void UILevelButtonWidget::OnClick() {
    const PersistentDataManager* record = PersistentDataManager::Instance();
    const int index = levelId - 1;
    if (!record || index < 0 || index >= static_cast<int>(record->levelData.size())) return;
    if (!record->levelData[index].unlocked || !windowPlay) return;
    windowPlay->Init(index);
}

}  // namespace Marnivo
