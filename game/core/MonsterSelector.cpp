/*
 * Keeps active the child whose position equals the selected monster index, and hands that child
 * out as the player. Each request through Player refreshes the selection first, so a changed
 * choice takes effect at the next request. Without a GameManager, index 0 is used.
 */
#include "game/core/MonsterSelector.h"

#include "engine/core/Debug.h"
#include "game/core/GameManager.h"

namespace Marnivo {

engine::Ref<MonsterSelector> MonsterSelector::instance;

// The level shows the selected monster from its first frame, whether or not anyone asks for it.
void MonsterSelector::Awake() {
    instance = this;
    UpdateActivePlayer();
}

engine::GameObject* MonsterSelector::Player() {
    MonsterSelector* selector = instance.get();
    if (!selector || !selector->gameObject()->activeInHierarchy()) {
        engine::Debug::LogWarning("Player is not alive");
        return nullptr;
    }
    return selector->GetActivePlayer();
}

engine::GameObject* MonsterSelector::GetActivePlayer() {
    UpdateActivePlayer();
    return player.get();
}

void MonsterSelector::UpdateActivePlayer() {
    const int selected = GameManager::gm ? GameManager::gm->SelectedMonsterIndex() : 0;
    // A local copy of the list, so the loop does not depend on the object's own list while
    // SetActive runs.
    const std::vector<engine::GameObject*> children = gameObject()->children();
    for (size_t i = 0; i < children.size(); ++i) {
        engine::GameObject* child = children[i];
        if (static_cast<int>(i) == selected) {
            player = child;
            // Skipped when already active, so repeated requests with the same selection switch
            // nothing.
            if (!child->activeSelf()) child->SetActive(true);
        } else if (child->activeSelf()) {
            child->SetActive(false);
        }
    }
}

}  // namespace Marnivo
