#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Marnivo {

// One task's row in the level result window, which fills it.
class UITaskStatWidget : public engine::Behaviour {
public:
    engine::Ref<engine::Text> taskText;
    engine::Ref<engine::Text> incomeText;
    engine::Ref<engine::Image> imgTask;
    engine::Ref<engine::GameObject> doneImage;
    engine::Ref<engine::GameObject> failedImage;
    engine::Ref<engine::GameObject> starImage;
};

}  // namespace Marnivo
