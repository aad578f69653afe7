/*
 * Ties a window's visibility to the global time scale: 0 on Show, 1 on Hide, whatever the scale
 * was before. The click sound is skipped without a SoundManager.
 */
#include "game/ui/windows/UIBaseWindow.h"

#include "engine/core/Time.h"
#include "game/services/SoundManager.h"

namespace Marnivo {

void UIBaseWindow::Show() {
    engine::Time::SetTimeScale(0);
    gameObject()->SetActive(true);
}

void UIBaseWindow::Hide() {
    engine::Time::SetTimeScale(1);
    gameObject()->SetActive(false);
}

bool UIBaseWindow::IsActive() const {
    return gameObject()->activeSelf();
}

void UIBaseWindow::OnClick() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play("Click");
}

}  // namespace Marnivo
