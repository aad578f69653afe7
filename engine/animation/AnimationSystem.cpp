/*
 * Keeps the ids of the registered Animators, without duplicates, and advances the live and enabled
 * ones in the order they joined.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"

namespace engine {

void AnimationSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), animator.id()) == animators_.end())
        animators_.push_back(animator.id());
}

void AnimationSystem::Remove(Animator& animator) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), animator.id()), animators_.end());
}

void AnimationSystem::Advance(float deltaTime) {
    snapshot_.assign(animators_.begin(), animators_.end());
    // Each id is resolved at its turn, so an Animator destroyed earlier in the pass yields null
    // and is skipped.
    for (ObjectId id : snapshot_) {
        // Only Animators join, so a live id is one.
        auto* animator = static_cast<Animator*>(Object::Resolve(id));
        if (animator && animator->isActiveAndEnabled()) animator->Advance(deltaTime);
    }
}

}  // namespace engine
