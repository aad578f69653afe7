/*
 * Drives the monster's emissive glow from its rage. Start keeps the material and its initial
 * emission colour, then launches a coroutine that turns the rage left into a brightness at each
 * tick and writes the scaled colour. The coroutine holds the ignition countdown that Intensity
 * resets and lowers, so each result depends on the calls before it.
 */
#include "game/monster/PlayerRageEmission.h"

#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/core/GameManager.h"
#include "game/monster/PlayerColliderScript.h"

namespace Marnivo {

namespace {
constexpr const char* EmissiveColour = "_EmissionColor";

engine::Color Scaled(const engine::Color& color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a * factor};
}
}  // namespace

std::shared_ptr<engine::Material> MonsterMaterial(engine::GameObject& monster) {
    auto* renderer = monster.GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    return renderer ? renderer->material() : nullptr;
}

void PlayerRageEmission::Start() {
    playerColliderScript = GetComponent<PlayerColliderScript>();
    material = MonsterMaterial(*gameObject());
    // Each tick scales this stored colour, not the material's current one, so the factors do not
    // compound.
    if (material) emissionColor = material->GetColor(EmissiveColour);
    if (GameManager::gm) {
        if (MonsterSettings* monster = GameManager::gm->GetMonsterSettings()) {
            preIgnitionTime = monster->movementSettings.ragePreIgnitionTime;
        }
    }
    StartCoroutine(Glow());
}

float PlayerRageEmission::Intensity(float rageTime, float preIgnition, float& ignitionTime) {
    // Idle calls rewind the countdown, so the next rage ramps up afresh. With preIgnition 2, an
    // idle call returns 0 and leaves 1.9; a following call with 10 seconds of rage has a = 0.05,
    // blends a tenth of the way to 10 and returns 1.045.
    if (rageTime == 0) ignitionTime = preIgnition;
    float value = rageTime;
    if (ignitionTime > 0) {
        const float a = preIgnition > 0 ? (preIgnition - ignitionTime) / preIgnition : 1.0f;
        value = engine::Lerp(a, rageTime, preIgnition - ignitionTime);
        ignitionTime -= delay;
    }
    return value;
}

engine::Coroutine PlayerRageEmission::Glow() {
    engine::WaitForSeconds tick(delay);
    float ignitionTime = preIgnitionTime;
    while (true) {
        PlayerColliderScript* monster = playerColliderScript.get();
        // While fire burns, the fire glow owns the material.
        if (monster && monster->FirebreathTime() <= 0) {
            const float value = Intensity(monster->RageTime(), preIgnitionTime, ignitionTime);
            if (material) {
                const engine::Color gamma = engine::LinearToGamma({value, value, value, value});
                material->SetColor(EmissiveColour, Scaled(emissionColor, gamma.r));
            }
        }
        co_await tick;
    }
}

}  // namespace Marnivo
