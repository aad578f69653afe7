/*
 * Flies an enemy shot through a Projectile and ends it at its first hit. Awake passes on speed and
 * range, trigger contacts decide what counts as a hit, and Impact shows the effect and ends
 * further hits.
 */
#include "game/enemies/Bullet.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Projectile.h"
#include "game/monster/PlayerColliderScript.h"

namespace Marnivo {

namespace {
constexpr float kEffectSeconds = 2;
}  // namespace

void Bullet::Awake() {
    engine::Projectile* flight = GetComponent<engine::Projectile>();
    if (!flight) flight = gameObject()->AddComponent<engine::Projectile>();
    flight->speed = speed;
    // The distance covered in one lifetime: speed 4 for 2 seconds gives 8.
    flight->range = speed * kLifeSeconds;
    projectile = flight;
}

void Bullet::OnTriggerEnter(engine::Collider& other) {
    // The bullet flies on after a hit, so without this test a second collider could take damage
    // from it again.
    if (!projectile || projectile->hitsEnded()) return;
    engine::GameObject* object = other.gameObject();
    if (object->CompareTag("Vorgan")) {
        // An object with this tag but no PlayerColliderScript takes no damage, yet still ends the
        // bullet.
        if (auto* monster = object->GetComponent<PlayerColliderScript>()) monster->DoDamage(damage);
        Impact();
    }
    if (object->CompareTag("Building") && hitBuildings) Impact();
}

void Bullet::Impact() {
    engine::Projectile* flight = projectile.get();
    if (!flight || flight->hitsEnded()) return;  // one impact per bullet
    if (hitFX)
        engine::Destroy(engine::Instantiate(hitFX, transform()->position(), engine::IdentityRotation()),
                        kEffectSeconds);
    flight->EndHits(kAfterImpactSeconds);
}

}  // namespace Marnivo
