/*
 * Keeps the monster buttons in step with the save. A press hands its offset to GameManager, then
 * the whole row is redrawn from the record's selectedMonster, so the highlight follows what is
 * stored rather than what was pressed.
 */
#include "game/ui/windows/UIMonsterScreen.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/PersistentDataManager.h"

namespace Marnivo {

void UIMonsterScreen::Start() {
    gm = GameManager::gm;
    // A mismatch is only logged, since UpdateButtons copes with both a surplus and a shortage of
    // buttons.
    if (gm && gm->monsterData.size() != buttons.size())
        engine::Debug::LogWarning("Monster count not equal to button count");
    UpdateButtons();
}

void UIMonsterScreen::OnButtonClick(int monsterOffset) {
    if (gm) gm->ChangeMonster(monsterOffset);
    UpdateButtons();
}

void UIMonsterScreen::UpdateButtons() {
    const PersistentDataManager* record = PersistentDataManager::Instance();
    if (!record) return;
    for (size_t i = 0; i < buttons.size(); ++i) {
        engine::Button* button = buttons[i].get();
        if (!button) continue;
        // With selectedMonster at 2, the third button is enlarged and disabled. The others get
        // scale 1 and are enabled again, which undoes the previous selection.
        const bool selected = static_cast<int>(i) == record->selectedMonster;
        button->interactable = !selected;
        button->transform()->SetLocalScale(selected ? engine::Vector3{1.06f, 1.08f, 1}
                                                    : engine::Vector3{1, 1, 1});
        engine::GameObject* lock = button->gameObject()->FindChild("ImageLock");
        // A button with no monster behind it keeps its lock as it was.
        if (lock && i < record->persistentMonsterData.size())
            lock->SetActive(!record->persistentMonsterData[i].unlocked);
    }
}

}  // namespace Marnivo
