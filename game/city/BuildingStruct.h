#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace Marnivo {

// One damage stage of a building: its intact look gives way to debris and dust once the building's
// hit points reach the trigger.
struct BuildingStruct {
    engine::Ref<engine::GameObject> buildingMesh;  // required
    engine::Ref<engine::GameObject> brokenMesh;    // loose debris with rigid bodies; optional
    engine::Ref<engine::GameObject> buildingFX;    // dust or smoke; optional
    float hpTrigger = 0;
    // What brokenMesh and buildingFX are made from when the stage first breaks, if none were given: a
    // city's debris and dust would be most of its objects, and most of them never show.
    engine::Prefab debris;
    engine::Prefab dust;
};

}  // namespace Marnivo
