/*
 * Drives the emission colour of the monster's material from the fire-breath time that is left, and
 * writes nothing outside a burn.
 */
#include "game/monster/FirebreathEmission.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/monster/PlayerColliderScript.h"
#include "game/monster/PlayerRageEmission.h"

namespace Marnivo {

void FirebreathEmission::Start() {
    playerColliderScript = GetComponent<PlayerColliderScript>();
    material = MonsterMaterial(*gameObject());
}

float FirebreathEmission::Intensity(float f) {
    // The argument is the time left, counted down from 4.5: 4 gives 0.5, 2.5 gives the peak of 2,
    // which holds down to 1, and in the last second the value is the time itself.
    return f < 1 ? f : std::clamp(4.5f - f, 0.0f, 2.0f);
}

void FirebreathEmission::Update() {
    PlayerColliderScript* monster = playerColliderScript.get();
    if (!monster || monster->FirebreathTime() <= 0 || !material) return;
    const float intensity = engine::LinearToGamma({Intensity(monster->FirebreathTime()), 0, 0, 1}).r;
    const engine::Color& c = firebreathColor;
    material->SetColor("_EmissionColor",
                       {c.r * intensity, c.g * intensity, c.b * intensity, c.a * intensity});
}

}  // namespace Marnivo
