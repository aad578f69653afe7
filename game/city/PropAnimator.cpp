/*
 * Keeps a list of props and animates them in one Update. Each prop stores its own index in
 * animatorPlace_, which lets Remove work without a search, so a prop must be in the list exactly
 * once when it is removed.
 */
#include "game/city/PropAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/city/AnimationScript.h"

namespace Marnivo {

engine::Ref<PropAnimator> PropAnimator::instance;

PropAnimator& PropAnimator::Instance() {
    if (PropAnimator* existing = instance.get()) return *existing;
    PropAnimator* made = engine::GameObject::Create("Prop animations")->AddComponent<PropAnimator>();
    instance = made;
    return *made;
}

void PropAnimator::Add(AnimationScript& prop) {
    prop.animatorPlace_ = props_.size();
    props_.push_back(&prop);
}

void PropAnimator::Remove(AnimationScript& prop) {
    const size_t place = prop.animatorPlace_;
    // The last prop fills the gap and learns its new place: removing place 1 of five moves the
    // prop from 4 to 1.
    props_[place] = props_.back();
    props_[place]->animatorPlace_ = place;
    props_.pop_back();
}

void PropAnimator::Update() {
    const float frame = engine::Time::deltaTime();
    // The list must not change during this loop, so Animate must not add or remove props.
    for (AnimationScript* prop : props_) prop->Animate(frame);
}

}  // namespace Marnivo
