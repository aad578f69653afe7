/*
 * Relays the line animation's "OnTriggerOn" event to the task display, which decides whether a
 * next line exists; other events are ignored.
 */
#include "game/ui/hud/UITextTaskTrigger.h"

#include "engine/animation/AnimationEvent.h"
#include "game/ui/hud/UILevelTaskText.h"

namespace Marnivo {

void UITextTaskTrigger::OnTriggerOn() {
    if (levelTaskUI) levelTaskUI->CheckNextTask();
}

void UITextTaskTrigger::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == "OnTriggerOn") OnTriggerOn();
}

}  // namespace Marnivo
