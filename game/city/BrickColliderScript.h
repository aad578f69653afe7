#pragma once

#include "engine/core/Behaviour.h"

namespace Marnivo {

// On a debris piece: it goes two seconds after it first lands on the ground.
class BrickColliderScript : public engine::Behaviour {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool isDestroying = false;
};

}  // namespace Marnivo
