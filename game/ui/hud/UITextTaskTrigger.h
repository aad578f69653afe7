#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Marnivo {

class UILevelTaskText;

// Sits on the task line's animated object: the line's animation calls it when the next task is due.
class UITextTaskTrigger : public engine::Behaviour {
public:
    engine::Ref<UILevelTaskText> levelTaskUI;

    void OnTriggerOn();
    void OnAnimationEvent(const engine::AnimationEvent& event) override;
};

}  // namespace Marnivo
