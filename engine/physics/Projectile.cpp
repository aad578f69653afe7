/*
 * Moves a shot through its Transform each frame rather than by a physics velocity; the kinematic,
 * gravity-free body set up on waking is there for its triggers.
 */
#include "engine/physics/Projectile.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Projectile::Awake() {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body) body = gameObject()->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
}

void Projectile::Update() {
    const float step = speed * Time::deltaTime();
    transform()->Translate(transform()->forward() * step);
    flown_ += step;
    if (flown_ >= range) Destroy(gameObject());
}

void Projectile::EndHits(float flyOn) {
    // Only the first call sets the destroy delay; a later one returns before scheduling another.
    if (hitsEnded_) return;
    hitsEnded_ = true;
    for (Collider* volume : GetComponentsInChildren<Collider>(true)) volume->SetEnabled(false);
    Destroy(gameObject(), flyOn);
}

}  // namespace engine
