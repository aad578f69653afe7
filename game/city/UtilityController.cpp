/*
 * Turns an intact object into a wreck when it is hit. Start hides the broken parts and sets up the
 * lights; OnCollisionEnter passes the hitter's forward direction to HandleUpdate, which swaps the
 * meshes, throws the pieces, reports the crash and drops the bonuses.
 */
#include "game/city/UtilityController.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/city/BonusSpawner.h"
#include "game/city/BuildingController.h"
#include "game/core/LevelManager.h"
#include "game/services/SoundManager.h"

namespace Marnivo {

namespace {
void Play(const std::string& sound) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play(sound);
}
}  // namespace

void UtilityController::Start() {
    myCollider = GetComponent<engine::Collider>();
    gameObject()->SetTag("Utility");
    if (brokenMesh) brokenMesh->SetActive(false);
    if (buildingFX) buildingFX->SetActive(false);
    ShowLightsForTimeOfDay(lights, nightLights, *gameObject());
}

void UtilityController::OnCollisionEnter(const engine::Collision& collision) {
    // Contacts without a rigidbody, or with an object under another tag, do no damage.
    if (collision.rigidbody && collision.gameObject && collision.gameObject->CompareTag("Vorgan")) {
        HandleUpdate(collision.gameObject->transform()->forward());
    }
}

void UtilityController::HandleUpdate(const engine::Vector3& gVector) {
    if (!destroySound.empty()) Play(destroySound);
    rndSound = engine::Random::value();
    // About one crash in forty adds this sound.
    if (rndSound < 0.025f) Play("Monster_Breath");
    // Switched off at the crash so that this collider does not report another hit while the wreck
    // remains.
    if (myCollider) myCollider->SetEnabled(false);
    if (buildingMesh) buildingMesh->SetActive(false);
    if (lights) lights->SetActive(false);
    if (!brokenMesh && debris) brokenMesh = engine::Instantiate(debris, gameObject());
    if (brokenMesh) {
        brokenMesh->SetActive(true);
        for (engine::Rigidbody* body : brokenMesh->GetComponentsInChildren<engine::Rigidbody>()) {
            // Keeps the horizontal direction of the hit and adds a fixed lift of 1. With the
            // default zero vector the pieces only go up, each with its own random strength.
            const engine::Vector3 push{gVector.x, 1, gVector.z};
            body->AddForce(push * engine::Random::Range(50.0f, 100.0f), engine::ForceMode::Force);
        }
    }
    if (buildingFX) buildingFX->SetActive(true);
    if (LevelManager* levels = LevelManager::Instance()) levels->OnCrashed(objectType);
    SpawnBonuses();
    // The delay, 2 seconds by default, leaves the wreck and its effect on view for a while.
    if (isDisappearing) engine::Destroy(gameObject(), killTimer);
}

void UtilityController::SpawnBonuses() {
    BonusSpawner::SpawnAllBonuses(objectType, BonusDropPosition(*gameObject()));
}

}  // namespace Marnivo
