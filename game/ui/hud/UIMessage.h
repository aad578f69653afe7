#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Marnivo {

// A message with a button to the monster screen ("New Monster Unlocked" on the map).
class UIMessage : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> GUIMonsterScreen;

    void ShowMessage(const std::string& message);
    void ShowNewMonster();
};

}  // namespace Marnivo
