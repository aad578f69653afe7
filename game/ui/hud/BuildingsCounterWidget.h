#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Marnivo {

// One task's counter on the HUD: its icon, its progress, the star it earns. The task display fills it.
class BuildingsCounterWidget : public engine::Behaviour {
public:
    engine::Ref<engine::Image> imgTask;
    engine::Ref<engine::GameObject> imgStar;
    engine::Ref<engine::Text> raizedCounter;  // achieved / target
    engine::Ref<engine::Animator> anim;       // blinks when its statistic changes
};

}  // namespace Marnivo
