#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Marnivo {

// A label that shows a given text until its own close control hides it.
class UIInfoLabel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> infoText;

    void ShowInfo(const std::string& text);
    void Hide();
};

}  // namespace Marnivo
