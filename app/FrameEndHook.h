#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

namespace vorgan {

// Calls back at the end of every frame of its object's scene, after everything else of the frame and
// before the frame's scene switch: the last look at a level that leaves within a frame.
class FrameEndHook final : public engine::Behaviour {
public:
    std::function<void()> atFrameEnd;

    void LateUpdate() override {
        if (atFrameEnd) atFrameEnd();
    }
};

}  // namespace vorgan
