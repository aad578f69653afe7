#pragma once

#include "engine/core/Behaviour.h"

namespace Marnivo {

// The consent scene, headless: the player's answer comes from the stored setting "consent_answer"
// (1 agrees to personalised advertising, 0 declines; agreeing when unset). The answer is stored for
// the advertising set-up and the game goes on to it.
class ConsentScreen : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace Marnivo
