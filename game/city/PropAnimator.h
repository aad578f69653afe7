#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Marnivo {

class AnimationScript;

// Moves every animated decoration of the scene in one Update. A big city has hundreds of them, and a
// frame hook each cost more than their motion. Made with the scene's first decoration.
class PropAnimator final : public engine::Behaviour {
public:
    // The scene's animator, made when there is none yet.
    static PropAnimator& Instance();

    // Called by each decoration as it is switched on and off.
    void Add(AnimationScript& prop);
    void Remove(AnimationScript& prop);

    void Update() override;

private:
    static engine::Ref<PropAnimator> instance;

    std::vector<AnimationScript*> props_;  // in no order: a prop's motion is its own
};

}  // namespace Marnivo
