/*
 * Turns a planned city into engine objects. BuildCity gets a CityLayout from PlanCity, then builds
 * the terrain, buildings, utilities and scenery under one "City" root, and after them the enemy
 * spawn points and the bonus spawner. One CityLooks supplies meshes and materials to all the steps
 * that draw something. Debris, dust, night lights and utility models are not built here but stored
 * as prefabs, whose functions run later and therefore capture copies of what they need.
 */
#include "content/CityBuilder.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "content/BonusPrefab.h"
#include "content/CityLayout.h"
#include "content/CityLooks.h"
#include "content/CityScenery.h"
#include "content/EnemySpawnPoints.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/city/BonusSpawner.h"
#include "game/city/BrickColliderScript.h"
#include "game/city/BuildingController.h"
#include "game/city/CarColorRandomizer.h"
#include "game/city/CarRandomizer.h"
#include "game/city/UtilityController.h"

namespace Marnivo {

namespace {

constexpr float kTerrainDepth = 1;

// Sides of a box, by quarter turns: +x, +z, -x, -z.
constexpr engine::Vector3 kSides[4] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};

// Loose pieces, made when their stage breaks, one to a side of the box at `height`. When the box still
// stands at the break they wait just outside it, else inside its footprint.
engine::Prefab DebrisPrefab(std::string name, const DebrisParameters& debris, int32_t pieces,
                            const engine::Vector3& box, float height, bool outside, int32_t firstSide) {
    if (pieces <= 0) return {};
    // The function runs when the prefab is instantiated, after this call has returned, so it must
    // hold copies: [=] copies the objects behind the reference parameters too.
    return engine::Prefab(std::move(name), [=](engine::GameObject& group) {
        const engine::Vector3& size = debris.pieceSize;
        // The longest edge stands for the piece in each direction, so that a long piece clears the
        // wall whichever side it is put on.
        const float piece = std::max({size.x, size.y, size.z});
        for (int32_t k = 0; k < pieces; ++k) {
            // Wraps round the four sides: two pieces with firstSide 3 go to -z and then +x.
            // BuildBuilding passes the stage number, so that successive stages start on different
            // sides.
            const engine::Vector3& side = kSides[(k + firstSide) % 4];
            const float half = (side.x != 0 ? box.x : box.z) / 2;
            // For a box 4 wide and a piece of 1, outside gives 2 + 0.5 + kDebrisGap from the
            // middle, which leaves just the gap between wall and piece; inside gives 1, halfway to
            // the wall.
            const float reach = outside ? half + piece / 2 + kDebrisGap : half / 2;
            engine::GameObject* object = engine::GameObject::Create("Piece", &group);
            object->transform()->SetLocalPosition(side * reach + engine::Vector3{0, height, 0});
            object->AddComponent<engine::BoxCollider>()->SetSize(size);
            object->AddComponent<engine::Rigidbody>()->SetMass(debris.mass);
            object->AddComponent<BrickColliderScript>();
        }
    });
}

// A warm lamp at `height`, made by night only.
engine::Prefab NightLights(float height) {
    return engine::Prefab("Lights", [height](engine::GameObject& lights) {
        lights.transform()->SetLocalPosition({0, height, 0});
        auto* lamp = lights.AddComponent<engine::Light>();
        lamp->type = engine::LightType::Point;
        lamp->color = {1, 0.85f, 0.6f, 1};
        lamp->range = 4;
    });
}

// The solid box of a building or utility, standing on its object's ground.
void AddStandingBox(engine::GameObject& object, const engine::Vector3& size) {
    // The object's origin is at its foot, so the collider is raised by half its height: a box 6
    // high is centred at 3 and spans 0 to 6.
    auto* box = object.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0, size.y / 2, 0});
}

void Place(engine::GameObject& object, const engine::Vector3& position, float yaw) {
    object.transform()->SetLocalPosition(position);
    object.transform()->SetLocalEulerAngles({0, yaw, 0});
}

// The object carries one solid box for the whole building, while what is seen is one mesh per
// stage, stacked inside that box. `placed.kind` is dereferenced at once and must not be null.
void BuildBuilding(const PlacedBuilding& placed, size_t index, const DebrisParameters& debris,
                   CityLooks& looks, engine::GameObject* parent) {
    const BuildingKind& kind = *placed.kind;
    engine::GameObject* object = engine::GameObject::Create("Building " + std::to_string(index), parent);
    object->SetTag("Building");
    Place(*object, placed.position, placed.yaw);
    AddStandingBox(*object, kind.size);
    auto* building = object->AddComponent<BuildingController>();
    building->hitPoints = kind.hitPoints;
    building->scoreValue = kind.scoreValue;
    building->destroySound = kind.destroySound;

    // Each stage is a slice of the box; the first to break is the top one.
    const auto stages = static_cast<int32_t>(kind.stages.size());
    // The max avoids a division by zero for a kind without stages; the loop below then adds no
    // parts.
    const float slice = kind.size.y / static_cast<float>(std::max(stages, 1));
    const engine::MaterialPtr windows = looks.Windows(kind);
    for (int32_t s = 0; s < stages; ++s) {
        const BuildingStageParameters& parameters = kind.stages[s];
        // Counts down from the top: at height 9 with three stages a slice is 3, stage 0 stands at
        // 6, stage 1 at 3 and stage 2 on the ground.
        const float base = slice * static_cast<float>(stages - 1 - s);
        const std::string number = std::to_string(s);
        BuildingStruct stage;
        stage.hpTrigger = parameters.hpTrigger;
        stage.buildingMesh =
            looks.Box(object, "Intact " + number, {kind.size.x, slice, kind.size.z}, windows, base);
        // A stage that breaks before the crash falls while the building's box is still solid.
        stage.debris = DebrisPrefab("Debris " + number, debris, parameters.debrisPieces, kind.size,
                                    base + slice / 2, parameters.hpTrigger > 0, s);
        // An object that only marks the middle of its slice. The height is captured by value,
        // since `base` and `slice` are gone when the prefab runs.
        stage.dust = engine::Prefab("Dust " + number, [height = base + slice / 2](engine::GameObject& dust) {
            dust.transform()->SetLocalPosition({0, height, 0});
        });
        // Stages are added in the order of kind.stages, which the city file's checks hold to
        // falling hit points.
        building->buildingParts.push_back(stage);
    }
    // A little above the middle: a building 10 high has its lamp at 6, whereas a utility's hangs
    // at its full height.
    if (placed.lights) building->nightLights = NightLights(kind.size.y * 0.6f);
}

// A model of a utility's look, painted from its colour atlas when it appears.
engine::Prefab ModelTemplate(const UtilityModel& model, const engine::MeshPtr& mesh,
                             const engine::MaterialPtr& paint) {
    // Models of one kind share mesh and paint and differ in name and scale. Raising the object by
    // half its height goes with a mesh centred on its origin. The size is copied, so the template
    // doesn't depend on the UtilityModel staying alive.
    return engine::Prefab(model.name, [size = model.size, mesh, paint](engine::GameObject& car) {
        car.transform()->SetLocalPosition({0, size.y / 2, 0});
        car.transform()->SetLocalScale(size);
        car.AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
        auto* body = car.AddComponent<engine::MeshRenderer>();
        body->sharedMaterials = {paint};
        // Points at the renderer made in this same run, so each instance recolours its own body.
        car.AddComponent<CarColorRandomizer>()->carMesh = body;
    });
}

// Builds utilities one at a time and keeps the model templates between calls. It stores references
// to the city parameters and the looks, so both must outlive it.
class UtilityBuilder {
public:
    UtilityBuilder(const CityParameters& city, CityLooks& looks) : city_(city), looks_(looks) {}

    void Build(const PlacedUtility& placed, size_t index, engine::GameObject* parent) {
        const UtilityKind& kind = *placed.kind;
        engine::GameObject* object = engine::GameObject::Create(
            std::string(ToString(kind.taskType)) + " " + std::to_string(index), parent);
        object->SetTag("Utility");
        Place(*object, placed.position, placed.yaw);
        AddStandingBox(*object, kind.size);
        auto* utility = object->AddComponent<UtilityController>();
        utility->objectType = kind.taskType;
        utility->killTimer = kind.killTimer;
        utility->scoreValue = kind.scoreValue;
        utility->destroySound = kind.destroySound;
        const engine::MaterialPtr paint =
            looks_.Plain(std::string("Utility ") + ToString(kind.taskType), kind.color);
        // A kind without models shows one fixed box. Otherwise "Intact" is a holder in which
        // CarRandomizer puts one of the templates, and buildingMesh refers to the holder, not to
        // the model inside it.
        if (kind.models.empty()) {
            utility->buildingMesh = looks_.Box(object, "Intact", kind.size, paint);
        } else {
            engine::GameObject* intact = engine::GameObject::Create("Intact", object);
            engine::GameObject::Create("Placeholder", intact);  // the first child, which the model replaces
            intact->AddComponent<CarRandomizer>()->carTemplates = Models(kind, paint);
            utility->buildingMesh = intact;
        }
        // One group for the whole utility, starting inside its footprint at half height, because
        // unlike a building's upper stages it breaks all at once.
        utility->debris =
            DebrisPrefab("Debris", city_.debris, kind.debrisPieces, kind.size, kind.size.y / 2, false, 0);
        if (kind.lights) utility->nightLights = NightLights(kind.size.y);
    }

private:
    // Made once per kind: every utility of the kind shares them.
    const std::vector<engine::Prefab>& Models(const UtilityKind& kind, const engine::MaterialPtr& paint) {
        // The lookup creates an empty list the first time, and empty means not made yet. Later
        // calls for the same task type return the first list, with the paint given then.
        std::vector<engine::Prefab>& models = models_[kind.taskType];
        if (models.empty()) {
            for (const UtilityModel& model : kind.models)
                models.push_back(ModelTemplate(model, looks_.box(), paint));
        }
        return models;
    }

    const CityParameters& city_;
    CityLooks& looks_;
    std::map<LevelTaskType, std::vector<engine::Prefab>> models_;
};

// A wide slab whose top is the ground (y = 0) under everything the city holds.
void BuildTerrain(const CityLayout& layout, float margin, engine::GameObject* parent) {
    engine::GameObject* terrain = engine::GameObject::Create("Terrain", parent);
    terrain->SetTag("Terrain");
    // Layout bounds are on the ground plane, so a Vector2's y is the world's z. With x from -20 to
    // 60 and a margin of 10, the centre is 20 and the extent 100, which covers -30 to 70.
    const engine::Vector2 centre = (layout.boundsMin + layout.boundsMax) / 2.0f;
    const engine::Vector2 extent =
        layout.boundsMax - layout.boundsMin + engine::Vector2{2 * margin, 2 * margin};
    terrain->transform()->SetLocalPosition({centre.x, 0, centre.y});
    auto* ground = terrain->AddComponent<engine::BoxCollider>();
    ground->SetSize({extent.x, kTerrainDepth, extent.y});
    // Lowered by half its depth, so that the top face is at y = 0, where buildings and utilities
    // stand.
    ground->SetCenter({0, -kTerrainDepth / 2, 0});
}

// The spawner is created without a parent, so it stands beside "City" and not under it. Each build
// makes new settings from the data.
void BuildBonusSpawner(const std::vector<BonusSettingsData>& bonuses) {
    auto* spawner = engine::GameObject::Create("BonusSpawner")->AddComponent<BonusSpawner>();
    for (const BonusSettingsData& data : bonuses) spawner->bonusSettings.push_back(MakeBonusSettings(data));
}

}  // namespace

void BuildCity(const GameContent& content, const Level& level, std::optional<int32_t> buildingCount) {
    const CityParameters& city = content.city;
    const CityLayout layout = PlanCity(city, level, buildingCount);
    CityLooks looks;

    engine::GameObject* root = engine::GameObject::Create("City");
    BuildTerrain(layout, city.street.terrainMargin, root);
    engine::GameObject* buildings = engine::GameObject::Create("Buildings", root);
    for (size_t i = 0; i < layout.buildings.size(); ++i) {
        BuildBuilding(layout.buildings[i], i, city.debris, looks, buildings);
    }
    engine::GameObject* utilities = engine::GameObject::Create("Utilities", root);
    // One builder for the whole loop, so that utilities of a kind get the same templates.
    UtilityBuilder utilityBuilder(city, looks);
    for (size_t i = 0; i < layout.utilities.size(); ++i)
        utilityBuilder.Build(layout.utilities[i], i, utilities);
    BuildScenery(city.scenery, layout, looks, engine::GameObject::Create("Scenery", root));

    // Neither this call nor the next is given the root. The spawn points do need the layout, so
    // they come after planning.
    BuildEnemySpawnPoints(content.enemies, city, layout, looks);
    BuildBonusSpawner(content.bonuses);
}

}  // namespace Marnivo
