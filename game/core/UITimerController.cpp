#include "game/core/UITimerController.h"

namespace Marnivo {

engine::Ref<UITimerController> UITimerController::instance;

// The newest level scene's timer takes the slot; no duplicate check.
void UITimerController::Awake() { instance = this; }

}  // namespace Marnivo
