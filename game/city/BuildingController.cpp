/*
 * Takes a building from intact to crashed. Start hides the debris and effects of its stages and
 * sets the lights for the time of day. From then on HandleUpdate drives everything: it subtracts
 * the hit, handles the crash when the points run out, then breaks each stage whose trigger has
 * been reached. The free functions for the lights and the drop position work on the objects passed
 * to them and use no building state.
 */
#include "game/city/BuildingController.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/city/BonusSpawner.h"
#include "game/core/LevelManager.h"
#include "game/core/PersistentDataManager.h"
#include "game/services/SoundManager.h"

namespace Marnivo {

namespace {

constexpr float kDebrisForce = 250;
constexpr float kStageEffectSeconds = 8;
constexpr float kIntactLookSeconds = 3;

// Without a level manager it counts as day.
bool IsNight() {
    LevelManager* levels = LevelManager::Instance();
    return levels && levels->GetCurrentLevel().dayTime == DayNightTime::Night;
}

void Play(const std::string& sound) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play(sound);
}

}  // namespace

void ShowLightsForTimeOfDay(engine::Ref<engine::GameObject>& lights, const engine::Prefab& nightLights,
                            engine::GameObject& owner) {
    const bool night = IsNight();
    // The new object is stored in the caller's reference, so a later call switches that one
    // instead of making another.
    if (night && !lights && nightLights) lights = engine::Instantiate(nightLights, &owner);
    if (lights) lights->SetActive(night);
}

engine::Vector3 BonusDropPosition(const engine::GameObject& object) {
    const engine::Transform& transform = *object.transform();
    engine::Vector3 position = transform.position();
    if (const auto* box = object.GetComponent<engine::BoxCollider>()) {
        // The box centre is local, so it is turned with the object before being added; scale is
        // not applied. For an object at x 10 turned 180 degrees about the vertical axis, a box
        // centre at x 2 gives a drop at x 8.
        const engine::Vector3 centre = transform.position() + transform.rotation() * box->center();
        position = {centre.x, position.y + 0.5f, centre.z};
    }
    return position;
}

void BuildingController::Start() {
    myCollider = GetComponent<engine::Collider>();
    const bool day = !IsNight();
    for (BuildingStruct& stage : buildingParts) {
        if (day && stage.buildingMesh) {
            // Windows do not glow by day.
            if (auto* renderer = stage.buildingMesh->GetComponent<engine::Renderer>()) {
                for (const auto& material : renderer->materials()) {
                    if (!material) {
                        engine::Debug::LogWarning("BuildingController on '" + gameObject()->name() +
                                                  "': empty material slot");
                        continue;
                    }
                    material->SetFloat("_EmissionStrength", 0);
                }
            }
        }
        if (stage.brokenMesh) stage.brokenMesh->SetActive(false);
        if (stage.buildingFX) stage.buildingFX->SetActive(false);
    }
    ShowLightsForTimeOfDay(lights, nightLights, *gameObject());
    torqueVector = engine::Vectors::zero;
}

bool BuildingController::IsAlive() const {
    return hitPoints > 0;
}

bool BuildingController::IsLowBuilding() const {
    PersistentDataManager* record = PersistentDataManager::Instance();
    // A building with 0.8 hit points is low for the other monsters but not for monster 0. Without
    // a record the threshold is 1.
    const float threshold = record && record->selectedMonster == 0 ? 0.5f : 1.0f;
    return hitPoints <= threshold;
}

void BuildingController::HandleUpdate(float hitAmount, const engine::Vector3& gVector) {
    // A building crashes once: a fallen one still listed by the monster (fire, rage sweep) is left be.
    if (!IsAlive()) return;
    hitPoints -= hitAmount;
    // The upper end is left out, so this picks Building_Crash0 or Building_Crash1.
    Play("Building_Crash" + std::to_string(engine::Random::Range(0, 2)));
    if (lights) lights->SetActive(false);  // a hit puts the lights out for good
    // The exact opposite of IsAlive, so the hit that gets here is the last one accepted, and the
    // crash is reported and its bonuses dropped once.
    if (!(hitPoints > 0)) {
        if (!destroySound.empty()) Play(destroySound);
        if (LevelManager* levels = LevelManager::Instance()) levels->OnCrashed(objectType);
        if (myCollider) myCollider->SetEnabled(false);
        SpawnBonuses();
    }
    // The fixed upward part of 2 keeps the length above zero, so the default zero vector can still
    // be normalized and pushes straight up with 250. For a gVector of (2, 9, 1) the direction is
    // (2, 2, 1) with length 3, and the force is about (167, 167, 83).
    engine::Vector3 direction{gVector.x, 2, gVector.z};
    const engine::Vector3 force = glm::normalize(direction) * kDebrisForce;
    for (BuildingStruct& stage : buildingParts) {
        // Compared with the points left after the hit: going from 3 to 1 breaks a stage with
        // trigger 2 but not one with trigger 0. One strong hit can break several stages at once.
        if (stage.hpTrigger >= hitPoints) BreakStage(stage, force);
    }
}

// Runs on every hit for every stage whose trigger is reached: earlier debris is pushed again.
void BuildingController::BreakStage(BuildingStruct& stage, const engine::Vector3& force) {
    if (!stage.buildingFX && stage.dust) {
        stage.buildingFX = engine::Instantiate(stage.dust, gameObject());
        stage.dust = {};  // made once: the effect goes after a while and does not come back
    }
    if (engine::GameObject* effect = stage.buildingFX.get()) {
        effect->SetActive(true);
        engine::Destroy(effect, kStageEffectSeconds);
    }
    if (engine::GameObject* intact = stage.buildingMesh.get()) {
        intact->SetActive(false);
        engine::Destroy(intact, kIntactLookSeconds);
    }
    if (!stage.brokenMesh && stage.debris) stage.brokenMesh = engine::Instantiate(stage.debris, gameObject());
    if (engine::GameObject* debris = stage.brokenMesh.get()) {
        debris->SetActive(true);
        for (engine::Rigidbody* body : debris->GetComponentsInChildren<engine::Rigidbody>()) {
            body->AddForce(force, engine::ForceMode::Force);
            // Drawn one after another: argument order is unspecified, and a seed must replay.
            const auto x = static_cast<float>(engine::Random::Range(-200, 200));
            const auto y = static_cast<float>(engine::Random::Range(-200, 200));
            const auto z = static_cast<float>(engine::Random::Range(-200, 200));
            // Each body gets its own spin; the member keeps just the last one, which lastTorque
            // returns.
            torqueVector = {x, y, z};
            body->AddTorque(torqueVector, engine::ForceMode::Force);
        }
    }
}

void BuildingController::SpawnBonuses() {
    // Buildings always drop by the Buildings settings; objectType only picks the statistic.
    BonusSpawner::SpawnAllBonuses(LevelTaskType::Buildings, BonusDropPosition(*gameObject()));
}

}  // namespace Marnivo
