#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct PhysicsVolume;

// A collision volume. Switched on and off with SetEnabled (an inactive object's volumes are off too):
// switching off drops its contacts at once, with no end events to anyone, and nothing more reaches
// it until it is on again (but a contact already being told is told to both sides). A volume belongs to the
// Rigidbody on its own object, else to the first one on its parents (it then moves with that body), else it
// is static.
class Collider : public Behaviour {
public:
    bool isTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);

    Rigidbody* attachedRigidbody() const;
    // The volume's bounds centre in world space.
    Vector3 worldCenter() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider() { physical_ = true; }
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    bool trigger_ = false;
    Vector3 center_{0, 0, 0};
    PhysicsVolume* handle_ = nullptr;  // the world's own record of this volume
};

class BoxCollider final : public Collider {
public:
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);

private:
    Vector3 size_{1, 1, 1};
};

class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

private:
    float radius_ = 0.5f;
};

// Upright (along the object's y axis); `height` includes both caps.
class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);

private:
    float radius_ = 0.5f;
    float height_ = 2;
};

}  // namespace engine
