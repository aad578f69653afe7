#include "game/ui/windows/CheatModeEnabler.h"

#include "engine/core/Debug.h"
#include "game/core/GameManager.h"

namespace Marnivo {

void CheatModeEnabler::OnCheatButton() {
    // Counting stops at the threshold: only the press that reaches it does anything.
    if (pressCount >= unlockThreshold) return;
    pressCount += 1;
    if (pressCount != unlockThreshold) return;
    if (GameManager::gm) GameManager::gm->cheatMode = true;
    if (cheatButton) cheatButton->SetActive(true);
    engine::Debug::Log("Cheat Mode enabled");
}

}  // namespace Marnivo
