#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Animator;

// The frame's animation pass: every enabled Animator on an active object advances its state
// machines once, after the frame's coroutines and before LateUpdate.
class AnimationSystem {
public:
    // Animators join while enabled (OnEnable / OnDisable).
    void Add(Animator& animator);
    void Remove(Animator& animator);

    // Game time: a time scale of 0 holds every machine still. Walks a snapshot: an Animator that
    // joins during the pass starts next frame, one that leaves is skipped.
    void Advance(float deltaTime);

private:
    std::vector<ObjectId> animators_;
    std::vector<ObjectId> snapshot_;  // kept from frame to frame, so a pass does not allocate
};

}  // namespace engine
