/*
 * Sets up a laser bolt's flight through a Projectile component, added when the object has none,
 * and damages the buildings it enters without stopping the bolt.
 */
#include "game/enemies/LaserShotMover.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Projectile.h"
#include "game/city/BuildingController.h"

namespace Marnivo {

namespace {
constexpr float kEffectSeconds = 2;
}  // namespace

void LaserShotMover::Awake() {
    engine::Projectile* flight = GetComponent<engine::Projectile>();
    if (!flight) flight = gameObject()->AddComponent<engine::Projectile>();
    flight->speed = kSpeed;
    // 10 units a second for 2 seconds give a reach of 20 units.
    flight->range = kSpeed * kLifeSeconds;
}

void LaserShotMover::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* object = other.gameObject();
    // Whoever creates the bolt must set firedFrom, or a carrier tagged as a building is hit like
    // the others.
    if (!object->CompareTag("Building") || object == firedFrom.get()) return;
    auto* building = object->GetComponent<BuildingController>();
    if (!building) return;  // a level data error: every building has its controller
    building->HandleUpdate(kDamage, engine::Vectors::zero);
    if (explosion)
        engine::Destroy(engine::Instantiate(explosion, transform()->position(), engine::IdentityRotation()),
                        kEffectSeconds);
}

}  // namespace Marnivo
