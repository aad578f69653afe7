/*
 * Runs timed animations as a list of functions that each write a value for an eased fraction.
 * Move, MoveY and Value read the start value once and give Add a function that interpolates from
 * it to the target. Advance adds the clock's delta to each tween, calls that function and, at the
 * end of the duration, the completion callback. Tweens that finish, are killed or lose their owner
 * are only marked dead; the end of Advance removes them.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

Tweens::Tweens(const Clock& clock) : clock_(clock) {}

TweenId Tweens::Add(GameObject* owner, std::function<void(float)> apply, float duration, Ease ease,
                    std::function<void()> onComplete) {
    // An empty id is 0 and tests false; real ids start at 1 because lastId_ is raised before use.
    if (!owner) return {};
    auto tween = std::make_unique<Tween>(Tween{++lastId_, owner->id(), std::move(apply),
                                               std::max(duration, 0.0f), 0, ease, std::move(onComplete)});
    const TweenId id{tween->id};
    // Each tween has its own allocation, so the pointers in snapshot_ stay valid when a callback
    // adds a tween and this vector grows.
    tweens_.push_back(std::move(tween));
    return id;
}

TweenId Tweens::Move(GameObject* object, const Vector3& target, float duration, Ease ease,
                     std::function<void()> onComplete) {
    if (!object) return {};
    const Vector3 start = object->transform()->position();
    Ref<GameObject> ref(object);
    return Add(
        object,
        [ref, start, target](float t) { ref->transform()->SetPosition(start + (target - start) * t); },
        duration, ease, std::move(onComplete));
}

TweenId Tweens::MoveY(GameObject* object, float targetY, float duration, Ease ease,
                      std::function<void()> onComplete) {
    if (!object) return {};
    const float start = object->transform()->position().y;
    Ref<GameObject> ref(object);
    return Add(
        object,
        [ref, start, targetY](float t) {
            // The position is read afresh on each step, so that movement in x and z by other code
            // is kept.
            Vector3 position = ref->transform()->position();
            position.y = start + (targetY - start) * t;
            ref->transform()->SetPosition(position);
        },
        duration, ease, std::move(onComplete));
}

TweenId Tweens::Value(GameObject* owner, std::function<float()> getter, std::function<void(float)> setter,
                      float target, float duration, Ease ease, std::function<void()> onComplete) {
    if (!owner || !getter || !setter) return {};
    // Read once, now: later changes to the value do not shift the start, and the next step
    // overwrites them.
    const float start = getter();
    return Add(
        owner, [setter = std::move(setter), start, target](float t) { setter(start + (target - start) * t); },
        duration, ease, std::move(onComplete));
}

void Tweens::Kill(TweenId id) {
    for (auto& tween : tweens_) {
        // Erasing here would leave a dangling pointer in snapshot_ when a callback calls Kill
        // during Advance. Until the next sweep the tween still counts in RunningCount.
        if (tween->id == id.value) tween->dead = true;
    }
}

void Tweens::Advance() {
    const float delta = clock_.deltaTime;
    // Walk a snapshot: callbacks may start or kill tweens.
    snapshot_.clear();
    // A tween added by a callback is not in this snapshot and takes its first step in the next
    // Advance.
    for (auto& tween : tweens_) snapshot_.push_back(tween.get());
    for (Tween* tween : snapshot_) {
        if (tween->dead) continue;
        // This check has to come before apply, because the functions made by Move and MoveY use
        // their object without testing it.
        if (!Object::Resolve(tween->owner)) {
            tween->dead = true;  // its object is gone: end quietly
            continue;
        }
        tween->elapsed += delta;
        // A duration of 0 counts as complete, which avoids dividing by zero and finishes the tween
        // on its first step. With duration 2 and 0.5 elapsed the fraction is 0.25, which OutCubic
        // turns into about 0.58.
        const float fraction =
            tween->duration <= 0 ? 1.0f : static_cast<float>(tween->elapsed / tween->duration);
        tween->apply(Evaluate(tween->ease, fraction));
        // Evaluate has clamped any overshoot, so the last apply was made with 1 and onComplete
        // runs after the final value is written.
        if (fraction >= 1) {
            tween->dead = true;
            if (tween->onComplete) tween->onComplete();
        }
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->dead; }),
                  tweens_.end());
}

Tweens& Tweening() {
    return Runtime::Current().tweens();
}

}  // namespace engine
