/*
 * Flips the stored mute flag, then redraws both looks from the record.
 */
#include "game/ui/windows/UISoundToggle.h"

#include "game/core/PersistentDataManager.h"
#include "game/services/SoundManager.h"

namespace Marnivo {

void UISoundToggle::Start() {
    UpdateToggle();
}

void UISoundToggle::OnToggleSound() {
    PersistentDataManager* record = PersistentDataManager::Instance();
    if (!record) return;
    record->soundMuted = !record->soundMuted;
    record->Save();
    // The flag is already flipped and saved at this point, so the choice is kept even when there
    // is no SoundManager to call.
    if (SoundManager* sounds = SoundManager::Instance()) sounds->ToggleMute();
    UpdateToggle();
}

void UISoundToggle::UpdateToggle() {
    PersistentDataManager* record = PersistentDataManager::Instance();
    if (!record) return;
    if (soundOn) soundOn->SetActive(record->soundMuted);
    if (soundOff) soundOff->SetActive(!record->soundMuted);
}

}  // namespace Marnivo
