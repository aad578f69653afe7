#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace Marnivo {

// Steps a wave texture along, from a random start, on game time.
class UVScroller : public engine::Behaviour {
public:
    float scrollSpeed = 0.5f;  // texture units per second
    float updateDelay = 0.1f;
    engine::Ref<engine::Renderer> rend;

    void Start() override;

    engine::Vector2 offset() const { return offsetValue; }

private:
    engine::Coroutine Waves();

    float randomOffset = 0;
    engine::Vector2 offsetValue{0, 0};
};

}  // namespace Marnivo
