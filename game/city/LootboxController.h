#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/city/Lootbox.h"

namespace Marnivo {

class PlayerColliderScript;
class UIIngameOpenLootbox;

// The dropped chest: it floats down on its parachute (or a landing platform), shows its landing marks
// when it touches down, and goes to the HUD's lootbox button when the monster touches it.
class LootboxController : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> parachute;
    engine::Ref<engine::GameObject> showThenLanded;  // a glow or an arrow, shown once landed
    engine::Ref<engine::GameObject> chestModel;
    std::shared_ptr<Lootbox> lootbox;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Picks the chest up: it can be picked while still falling.
    virtual void Collect();

protected:
    engine::Ref<engine::GameObject> Player;
    engine::Ref<PlayerColliderScript> m_PlayerColliderScript;

private:
    void Land();

    engine::Ref<engine::GameObject> lootboxButton;
    engine::Ref<UIIngameOpenLootbox> lootboxUI;
    bool collected = false;
};

}  // namespace Marnivo
