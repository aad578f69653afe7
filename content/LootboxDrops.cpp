/*
 * Turns the lootbox settings into the objects a level scene uses to drop chests. The spawner gets
 * the timing, one carrier prefab for every box, and a shared Lootbox asset per box with a model
 * painted in its colour. Drop places are looked up by the level's name and become child markers in
 * the order of the settings.
 */
#include "content/LootboxDrops.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/city/LootboxController.h"
#include "game/city/LootboxSpawner.h"

namespace Marnivo {

namespace {

// One size drives both the model's scale and the carrier's collider, so a change here keeps them
// in step.
constexpr engine::Vector3 kChestSize{1, 0.8f, 0.8f};

// The chest model of a tier, painted in the tier's colour.
engine::Prefab ChestModel(const Lootbox& box) {
    const std::string name = std::string("Chest") + ToString(box.lootboxType);
    // Made once, outside the lambda: the captured pointer keeps the material alive with the
    // prefab's builder, and every chest built from it shares the same paint.
    auto paint = std::make_shared<engine::Material>(name);
    paint->SetColor("_Color", box.color);
    return engine::Prefab(name, [paint](engine::GameObject& model) {
        model.transform()->SetLocalScale(kChestSize);
        model.AddComponent<engine::MeshRenderer>()->sharedMaterials = {paint};
    });
}

}  // namespace

engine::Prefab ChestCarrierPrefab() {
    return engine::Prefab("ChestCarrier", [](engine::GameObject& chest) {
        chest.SetTag("Lootbox");
        auto* body = chest.AddComponent<engine::Rigidbody>();
        body->FreezeRotation(true, true, true);
        auto* box = chest.AddComponent<engine::BoxCollider>();
        box->SetSize(kChestSize);
        // Half the height, 0.4, lifts the collider so that its bottom lies at the carrier's origin
        // (y from 0 to 0.8).
        box->SetCenter({0, kChestSize.y / 2, 0});
        engine::GameObject* parachute = engine::GameObject::Create("Parachute", &chest);
        parachute->transform()->SetLocalPosition({0, 2, 0});
        engine::GameObject* landed = engine::GameObject::Create("Glow", &chest);
        auto* glow = landed->AddComponent<engine::Light>();
        glow->type = engine::LightType::Point;
        glow->color = {1, 0.9f, 0.4f, 1};
        glow->range = 3;
        auto* controller = chest.AddComponent<LootboxController>();
        controller->parachute = parachute;
        controller->showThenLanded = landed;
    });
}

void BuildLootboxSpawner(const LootboxSettingsData& lootboxes, const Level& level) {
    engine::GameObject* object = engine::GameObject::Create("LootboxSpawner");
    auto* spawner = object->AddComponent<LootboxSpawner>();
    spawner->spawnInterval = lootboxes.spawnInterval;
    spawner->spawnRandomAdditive = lootboxes.spawnRandomAdditive;
    spawner->chestTemplate = ChestCarrierPrefab();
    for (const Lootbox& box : lootboxes.lootboxes) {
        // A copy, so the model goes on the asset while the const settings stay without one for the
        // next level scene.
        auto asset = std::make_shared<Lootbox>(box);
        asset->modelTemplate = ChestModel(box);
        spawner->lootboxSpawns.push_back({asset});
    }
    auto places = lootboxes.dropPlaces.find(level.name);
    // A level with no entry keeps its spawner, with no spawn points.
    if (places == lootboxes.dropPlaces.end()) return;
    for (size_t i = 0; i < places->second.size(); ++i) {
        engine::GameObject* marker = engine::GameObject::Create("DropPlace " + std::to_string(i), object);
        marker->transform()->SetPosition(places->second[i]);
        spawner->spawnPoints.push_back(marker);
    }
}

}  // namespace Marnivo
