#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/city/BuildingStruct.h"
#include "game/core/LevelTaskType.h"

namespace Marnivo {

// A building of the city: it takes hits, breaks up stage by stage and crashes when its hit points
// run out, reporting the crash and dropping bonuses. Its object is tagged "Building".
class BuildingController final : public engine::Behaviour {
public:
    LevelTaskType objectType = LevelTaskType::Buildings;
    int32_t scoreValue = 30;
    float hitPoints = 1;
    std::string destroySound;
    engine::Ref<engine::GameObject> lights;
    engine::Prefab nightLights;  // what lights are made from by night, if none were given
    std::vector<BuildingStruct> buildingParts;

    void Start() override;

    bool IsAlive() const;
    // Low buildings take the short attacks; the threshold depends on the selected monster.
    bool IsLowBuilding() const;
    // One hit; a building that has fallen takes no more (it crashes once).
    void HandleUpdate(float hitAmount, const engine::Vector3& gVector = engine::Vectors::zero);
    void SpawnBonuses();

    const engine::Vector3& lastTorque() const { return torqueVector; }

private:
    void BreakStage(BuildingStruct& stage, const engine::Vector3& force);

    engine::Vector3 torqueVector{0, 0, 0};
    engine::Ref<engine::Collider> myCollider;
};

// Where a crashed object drops its bonuses: the centre of its box volume in the horizontal plane and
// half a unit above its own height, or its own position without a box.
engine::Vector3 BonusDropPosition(const engine::GameObject& object);

// Lit windows and lamps: shown only at night, and made from `nightLights` then if none were given. By
// day there are none to see.
void ShowLightsForTimeOfDay(engine::Ref<engine::GameObject>& lights, const engine::Prefab& nightLights,
                            engine::GameObject& owner);

}  // namespace Marnivo
