#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Stacks its active children from its top edge down, each as tall as its own rectangle and as wide as
// this one, `spacing` apart: rows a window adds while it is open line up without placing each one.
class VerticalLayoutGroup final : public Behaviour {
public:
    float spacing = 0;

    void LateUpdate() override;
};

}  // namespace engine
