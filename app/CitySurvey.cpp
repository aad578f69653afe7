/*
 * Takes a plan view of the level's destructible objects and later tells which of them still stand.
 * Before stores a footprint and references to the live objects; After copies those footprints and
 * asks the same objects for their present state. Before must therefore run while the city is
 * whole, and the objects found then are the ones After reports on, in the same order.
 */
#include "app/CitySurvey.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/city/BuildingController.h"
#include "game/city/UtilityController.h"
#include "game/core/LevelTaskType.h"

namespace vorgan {

namespace {

// The box volume's four lower corners in the world, or a unit square where the object has none.
std::array<float, 8> GroundCorners(const engine::Component& object) {
    const engine::Transform& transform = *object.transform();
    engine::Vector3 centre{0, 0, 0};
    engine::Vector3 size{1, 1, 1};
    if (const auto* box = object.GetComponent<engine::BoxCollider>()) {
        centre = box->center();
        size = box->size();
    }
    const float halfX = size.x / 2, halfZ = size.z / 2;
    // The corners run round the rectangle, so joining them in order draws its outline. A centred
    // box of 4 by 2 gives (-2,-1), (2,-1), (2,1), (-2,1) before the transform places it in the
    // world.
    const engine::Vector3 local[] = {{centre.x - halfX, centre.y, centre.z - halfZ},
                                     {centre.x + halfX, centre.y, centre.z - halfZ},
                                     {centre.x + halfX, centre.y, centre.z + halfZ},
                                     {centre.x - halfX, centre.y, centre.z + halfZ}};
    std::array<float, 8> corners{};
    for (size_t i = 0; i < 4; ++i) {
        const engine::Vector3 world = transform.TransformPoint(local[i]);
        // Height is dropped: corner i takes slots 2i and 2i+1, so corner 3 fills 6 and 7.
        corners[2 * i] = world.x;
        corners[2 * i + 1] = world.z;
    }
    return corners;
}

}  // namespace

void CitySurvey::Before() {
    // A second survey starts afresh instead of adding to the previous level's objects.
    objects_.clear();
    for (auto* building : engine::FindObjectsOfType<Marnivo::BuildingController>(true)) {
        if (building->objectType == Marnivo::LevelTaskType::Enemies) continue;
        objects_.push_back(
            {building, nullptr, {Marnivo::ToString(building->objectType), GroundCorners(*building)}});
    }
    for (auto* utility : engine::FindObjectsOfType<Marnivo::UtilityController>(true)) {
        objects_.push_back({nullptr,
                            utility->GetComponent<engine::Collider>(),
                            {Marnivo::ToString(utility->objectType), GroundCorners(*utility)}});
    }
}

std::vector<CityFootprint> CitySurvey::After() const {
    std::vector<CityFootprint> city;
    for (const Surveyed& object : objects_) {
        city.push_back(object.footprint);
        // The building reference decides which test applies. With both references empty the result
        // is false, so such an object counts as fallen.
        city.back().standingAfter =
            object.building ? object.building->IsAlive() : object.volume && object.volume->enabled();
    }
    return city;
}

}  // namespace vorgan
