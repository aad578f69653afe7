#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Easing.h"

namespace engine {

class Clock;
class GameObject;

struct TweenId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

// Values animated over game time: they stand still while the game is paused and end quietly, without
// their completion callback, when their object is destroyed. Advanced once per frame by the runtime.
class Tweens {
public:
    explicit Tweens(const Clock& clock);

    // Moves the object's world position to `target`.
    TweenId Move(GameObject* object, const Vector3& target, float duration, Ease ease = Ease::Linear,
                 std::function<void()> onComplete = {});
    // Moves only the world height.
    TweenId MoveY(GameObject* object, float targetY, float duration, Ease ease = Ease::Linear,
                  std::function<void()> onComplete = {});
    // Animates a value through its getter and setter; it lives as long as `owner`.
    TweenId Value(GameObject* owner, std::function<float()> getter, std::function<void(float)> setter,
                  float target, float duration, Ease ease = Ease::Linear,
                  std::function<void()> onComplete = {});

    void Kill(TweenId id);
    size_t RunningCount() const { return tweens_.size(); }

    void Advance();

private:
    struct Tween {
        uint64_t id;
        ObjectId owner;
        std::function<void(float eased)> apply;  // from the start value towards the target
        float duration;
        double elapsed = 0;
        Ease ease;
        std::function<void()> onComplete;
        bool dead = false;
    };
    TweenId Add(GameObject* owner, std::function<void(float)> apply, float duration, Ease ease,
                std::function<void()> onComplete);

    const Clock& clock_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<Tween*> snapshot_;  // kept from frame to frame, so a pass does not allocate
    uint64_t lastId_ = 0;
};

// The current runtime's tweens.
Tweens& Tweening();

}  // namespace engine
