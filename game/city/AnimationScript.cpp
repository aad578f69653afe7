/*
 * Turns, bobs and rescales a prop while enabled. Enabling registers it with the shared
 * PropAnimator and disabling removes it; Animate then advances each effect by the given frame.
 */
#include "game/city/AnimationScript.h"

#include "game/city/PropAnimator.h"

namespace Marnivo {

const engine::Quaternion& AnimationScript::TurnBy(const engine::Vector3& degrees) {
    // The quaternion is recomputed only when the angles change, so equal frame lengths reuse it.
    if (degrees != turnDegrees_) {
        turnDegrees_ = degrees;
        turn_ = engine::EulerRotation(degrees);
    }
    return turn_;
}

void AnimationScript::OnEnable() {
    PropAnimator& animator = PropAnimator::Instance();
    animator.Add(*this);
    animator_ = &animator;
}

void AnimationScript::OnDisable() {
    // Goes through the stored reference, which may read null, instead of asking for the instance
    // again.
    if (PropAnimator* animator = animator_.get()) animator->Remove(*this);
    animator_ = nullptr;
}

void AnimationScript::Animate(float frame) {
    if (!isAnimated) return;
    engine::Transform* self = transform();
    if (isRotating) self->Rotate(TurnBy(rotationAngle * rotationSpeed * frame));
    if (isFloating && frame > 0) {
        floatTimer += frame;
        self->TranslateAlong(engine::Vectors::up, floatSpeed);
        // The direction turns only every second phase: the first lasts one rate, later ones two.
        if (floatTimer >= floatRate) {
            if (goingUp) floatSpeed = -floatSpeed;
            floatTimer = 0;
            goingUp = !goingUp;
        }
    }
    if (isScaling) {
        scaleTimer += frame;
        const engine::Vector3 goal = scalingUp ? endScale : startScale;
        const engine::Vector3 scale = self->localScale();
        // Clamped so a long frame lands on the goal and not beyond: speed 4 with frame 0.5 gives
        // 2, taken as 1.
        const float t = engine::Clamp01(scaleSpeed * frame);
        self->SetLocalScale(scale + (goal - scale) * t);
        if (scaleTimer >= scaleRate) {
            scaleTimer = 0;
            scalingUp = !scalingUp;
        }
    }
}

}  // namespace Marnivo
