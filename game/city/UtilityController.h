#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/core/LevelTaskType.h"

namespace Marnivo {

// A small destructible object (car, boat, crane, ...) that crashes at the monster's first touch.
// It tags its own object "Utility".
class UtilityController final : public engine::Behaviour {
public:
    LevelTaskType objectType = LevelTaskType::None;
    engine::Ref<engine::GameObject> buildingMesh;  // required
    engine::Ref<engine::GameObject> brokenMesh;    // required, or made from debris at the crash
    engine::Prefab debris;
    engine::Ref<engine::GameObject> buildingFX;
    engine::Ref<engine::GameObject> lights;
    engine::Prefab nightLights;  // what lights are made from by night, if none were given
    float killTimer = 2;
    bool isDisappearing = true;
    int32_t scoreValue = 10;
    std::string destroySound;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void HandleUpdate(const engine::Vector3& gVector = engine::Vectors::zero);
    void SpawnBonuses();

private:
    engine::Ref<engine::Collider> myCollider;
    float rndSound = 0;
};

}  // namespace Marnivo
