/*
 * Schedules a debris piece's removal on its first contact with an object tagged Terrain; the flag
 * keeps later contacts from scheduling it again.
 */
#include "game/city/BrickColliderScript.h"

#include "engine/core/World.h"
#include "engine/physics/Collision.h"

namespace Marnivo {

void BrickColliderScript::OnCollisionEnter(const engine::Collision& collision) {
    if (isDestroying || !collision.gameObject || !collision.gameObject->CompareTag("Terrain")) return;
    isDestroying = true;
    engine::Destroy(gameObject(), 2.0f);
}

}  // namespace Marnivo
