#pragma once

#include <cstddef>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Marnivo {

class PropAnimator;

// Brings a decoration to life: it spins, bobs up and down, and pulses in size, moved each frame by the
// scene's PropAnimator while it is switched on.
class AnimationScript : public engine::Behaviour {
public:
    bool isAnimated = false;
    bool isRotating = false;
    bool isFloating = false;
    bool isScaling = false;
    engine::Vector3 rotationAngle{0, 0, 0};  // degrees per second at speed 1
    float rotationSpeed = 1;
    float floatSpeed = 0;  // distance per frame
    float floatRate = 1;   // seconds
    engine::Vector3 startScale{1, 1, 1};
    engine::Vector3 endScale{1, 1, 1};
    float scaleSpeed = 1;
    float scaleRate = 1;  // seconds

    void OnEnable() override;
    void OnDisable() override;
    // One frame of its motion, `frame` seconds long.
    void Animate(float frame);

private:
    friend class PropAnimator;
    // A prop turns by the same angles every frame of the same length: their rotation is worked out once.
    const engine::Quaternion& TurnBy(const engine::Vector3& degrees);

    engine::Vector3 turnDegrees_{0, 0, 0};
    engine::Quaternion turn_ = engine::IdentityRotation();
    engine::Ref<PropAnimator> animator_;  // the one it is on while switched on
    size_t animatorPlace_ = 0;            // its place in that animator's list
    bool goingUp = true;
    float floatTimer = 0;
    bool scalingUp = true;
    float scaleTimer = 0;
};

}  // namespace Marnivo
