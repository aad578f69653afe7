/*
 * Keeps a list of the buildings inside a sphere trigger, which the autopilot reads to pick its
 * target.
 */
#include "game/monster/AICollider.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "game/city/BuildingController.h"

namespace Marnivo {

void AICollider::Start() {
    if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->SetRadius(radius);
}

void AICollider::OnTriggerEnter(engine::Collider& other) {
    // Fallen buildings leave no exit behind (their volume is off), so they go at the next entry.
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [](const auto& object) {
                                     // The null check must come first, as the next line
                                     // dereferences the entry. Objects without a
                                     // BuildingController stay listed.
                                     if (!object) return true;
                                     auto* building = object->template GetComponent<BuildingController>();
                                     return building && building->hitPoints <= 0;
                                 }),
                  objects.end());
    // The newcomer is added after the sweep, so the order of entry holds and front() is the
    // building that has been inside longest.
    if (other.gameObject()->CompareTag("Building")) objects.push_back(other.gameObject());
}

void AICollider::OnTriggerExit(engine::Collider& other) {
    auto it = std::find_if(objects.begin(), objects.end(),
                           [&](const auto& o) { return o.get() == other.gameObject(); });
    // One exit removes one entry, the oldest match. Objects that were never listed, such as those
    // without the building tag, are simply not found.
    if (it != objects.end()) objects.erase(it);
}

}  // namespace Marnivo
