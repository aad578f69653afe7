#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"

namespace engine {

class Collider;
struct AnimationEvent;
struct Collision;

// A component with a life: the world calls these hooks at fixed moments (see the frame order of
// Runtime::Tick). It can run coroutines, which end when it is destroyed or its object deactivated.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && gameObject()->activeInHierarchy(); }

    CoroutineId StartCoroutine(Coroutine coroutine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics, after each step: contacts of this object's volumes or of its body's volumes.
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

    // An event of the animation playing on this object's Animator.
    virtual void OnAnimationEvent(const AnimationEvent& event) {}

protected:
    Behaviour() { hasLifecycle_ = true; }

private:
    friend class GameObject;
    friend class World;
    // The small fields first: they fit in the room the Component leaves at its end.
    uint8_t frameHooks_ = 0;  // GameObject::FrameHook bits, set when it is added
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;   // OnEnable ran and OnDisable has not yet
    bool ranCoroutines_ = false;  // most never do, and have none to end
    uint64_t creationOrder_ = 0;  // its place in the frame passes
};

}  // namespace engine
