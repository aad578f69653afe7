#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/city/BonusType.h"

namespace Marnivo {

class PlayerColliderScript;

// On every bonus object: armed half a second after it drops, pulled in by the monster's magnet and
// collected on contact or within half a unit. This base collects radiation.
class BonusCollector : public engine::Behaviour {
public:
    BonusType bonusType = BonusType::Radiation;  // what this bonus object is

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Grants the bonus and removes the object; at most once.
    virtual void CollectBonus();

    bool armed() const;
    float pullSpeed() const { return speed; }

protected:
    // What collecting gives; the removal is the base's.
    virtual void Grant();
    // A collected power charge on the HUD: its counter, the toast and the blink of its button.
    void AnnounceCharge(bool rage);

    engine::Ref<engine::GameObject> Player;
    engine::Ref<PlayerColliderScript> m_PlayerColliderScript;

private:
    float startTime = 0;
    float speed = 0;
    float acceleration = 0;
    bool collected = false;
};

}  // namespace Marnivo
