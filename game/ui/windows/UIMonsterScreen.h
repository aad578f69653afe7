#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Marnivo {

class GameManager;

// The choice of monster: one button per monster of the roster, in roster order. The selected one is
// enlarged and cannot be pressed; a locked one shows its "ImageLock" child.
class UIMonsterScreen : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Button>> buttons;

    void Start() override;
    void OnButtonClick(int monsterOffset);

private:
    void UpdateButtons();

    engine::Ref<GameManager> gm;
};

}  // namespace Marnivo
