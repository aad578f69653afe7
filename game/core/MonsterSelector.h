#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Marnivo {

// Holds one child per monster of the roster, in roster order, and keeps only the selected one active.
class MonsterSelector : public engine::Behaviour {
public:
    // The active monster's object; null with the warning "Player is not alive" when there is no
    // selector or it is inactive.
    static engine::GameObject* Player();

    void Awake() override;

    engine::GameObject* GetActivePlayer();
    void UpdateActivePlayer();

private:
    static engine::Ref<MonsterSelector> instance;
    engine::Ref<engine::GameObject> player;
};

}  // namespace Marnivo
