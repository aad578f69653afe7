/*
 * Shows the icon and text that match the collected charge, then activates the object.
 */
#include "game/ui/hud/UIToastLabel.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"

namespace Marnivo {

void UIToastLabel::ShowToast(ToastToShow toast, int count) {
    if (rageImage) rageImage->gameObject()->SetActive(toast == ToastToShow::Rage);
    if (firebreathImage) firebreathImage->gameObject()->SetActive(toast == ToastToShow::Firebreath);
    if (toast == ToastToShow::Rage) {
        if (toastText) toastText->text = fmt::format("+{} RAGE!", count);
    } else if (toast == ToastToShow::Firebreath) {
        if (toastText) toastText->text = fmt::format("+{} FIREBREATH!", count);
    } else {
        // An unknown type hides both icons and leaves the old text, yet the toast still appears.
        engine::Debug::LogWarning("Unknown toast type");
    }
    // Activated last, so it appears with its new content: a count of 2 for Rage reads "+2 RAGE!".
    gameObject()->SetActive(true);
}

void UIToastLabel::Hide() {
    gameObject()->SetActive(false);
}

}  // namespace Marnivo
