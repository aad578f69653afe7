/*
 * Builds cities from the bundled content inside a test world and checks them against the
 * parameters they came from: enough targets for each level, colliders and breakable parts,
 * terrain, bonuses, repeatable results and scenery that runs. CityWorld does the building for most
 * of this, and its static finders then ask the engine for what stands in the live world, so a
 * CityWorld has to be in scope while they are used. Checks on placement alone call PlanCity and
 * read the layout without making game objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>
#include <typeindex>

#include "content/CityBuilder.h"
#include "content/CityLayout.h"
#include "content/RootObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/city/BonusCollector.h"
#include "game/city/BonusSpawner.h"
#include "game/city/BrickColliderScript.h"
#include "game/city/BuildingController.h"
#include "game/city/CarColorRandomizer.h"
#include "game/city/CarRandomizer.h"
#include "game/city/FirebreathBonusCollector.h"
#include "game/city/HeartBonusCollector.h"
#include "game/city/RageBonusCollector.h"
#include "game/city/UVScroller.h"
#include "game/city/UtilityController.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

const GameContent& Content() {
    return testing_support::BundledContent();
}

// An unknown name is recorded as a failure but still yields the first level, so the caller gets a
// valid reference and runs on. That needs at least one level in the content.
const Level& LevelNamed(std::string_view name) {
    const std::vector<Level>& levels = Content().levels;
    auto it =
        std::find_if(levels.begin(), levels.end(), [&](const Level& level) { return level.name == name; });
    EXPECT_NE(it, levels.end()) << name;
    return it == levels.end() ? levels.front() : *it;
}

// A runtime with one level's city in it, built as a scene builder builds it: whole before it wakes.
struct CityWorld {
    // Without a building count the number is left to the builder. The world member is constructed
    // before this body runs, although it is declared last, so its runtime can be used here.
    explicit CityWorld(const Level& level, std::optional<int32_t> buildings = std::nullopt,
                       const GameContent& content = Content(), bool withRoot = false) {
        engine::World::BuildScope scope(world.runtime.world());
        if (withRoot) BuildRootObject(content);  // the level's managers, for a city that runs
        BuildCity(content, level, buildings);
    }

    // Finds by tag, not by component, so a tagged object without a controller is returned too; the
    // tests that depend on the controller check for it.
    static std::vector<engine::GameObject*> Buildings() {
        return engine::GameObject::FindGameObjectsWithTag("Building");
    }
    static std::vector<UtilityController*> Utilities() {
        return engine::FindObjectsOfType<UtilityController>();
    }

    // Returns copies, buildings first and then utilities, so the list can outlive its world.
    // Comparing two lists is order-sensitive: the same places found in another order count as a
    // different city.
    static std::vector<engine::Vector3> Positions() {
        std::vector<engine::Vector3> positions;
        for (engine::GameObject* building : Buildings())
            positions.push_back(building->transform()->position());
        for (UtilityController* utility : Utilities()) positions.push_back(utility->transform()->position());
        return positions;
    }

    testing_support::TestWorld world;
};

// Thirty per cent more than the target, rounded up: 10 gives 13, and 108 gives 140.4 and so 141.
// The 1e-9 keeps a product that floating point leaves a hair above a whole number from being
// rounded up to the next one. A target of 0 gives 0.
int32_t Needed(int32_t target) {
    return static_cast<int32_t>(std::ceil(1.3 * target - 1e-9));
}

// Loose pieces, each a small body that goes once it lands.
void ExpectDebris(const engine::GameObject& group, int32_t pieces) {
    // A failed ASSERT leaves only this helper, so the calling test carries on with its next
    // checks.
    ASSERT_EQ(static_cast<int32_t>(group.children().size()), pieces);
    for (const engine::GameObject* piece : group.children()) {
        const auto* body = piece->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isKinematic());
        EXPECT_FLOAT_EQ(body->mass(), Content().city.debris.mass);
        const auto* box = piece->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->size(), Content().city.debris.pieceSize);
        EXPECT_NE(piece->GetComponent<BrickColliderScript>(), nullptr);
    }
}

// Recovers the kind a building was made from by its box size and hit points. The match is exact,
// so both values must reach the built object unchanged, and of two kinds sharing both the first
// would be returned. Null means that no kind fits, which the caller asserts against.
const BuildingKind* KindOf(const BuildingController& building, const engine::BoxCollider& box) {
    for (const BuildingKind& kind : Content().city.buildingKinds) {
        if (kind.size == box.size() && kind.hitPoints == building.hitPoints) return &kind;
    }
    return nullptr;
}

TEST(CityBuilderTest, EveryBundledLevelHasEnoughOfEachTaskForItsHardestTargets) {
    for (const Level& level : Content().levels) {
        SCOPED_TRACE(level.name);
        CityWorld city(level);
        // operator[] starts a type at 0, so a task type with nothing placed reads as 0 below and
        // fails if its target is above 0.
        std::map<LevelTaskType, int32_t> counts;
        for (engine::GameObject* building : CityWorld::Buildings()) {
            if (building->GetComponent<BuildingController>() &&
                building->GetComponent<engine::BoxCollider>()) {
                ++counts[LevelTaskType::Buildings];
            }
        }
        for (UtilityController* utility : CityWorld::Utilities()) ++counts[utility->objectType];
        for (const LevelTask& task : level.tasks) {
            if (task.type == LevelTaskType::Buildings || IsUtilityTaskType(task.type)) {
                EXPECT_GE(counts[task.type], Needed(task.countHM2)) << ToString(task.type);
            }
        }
    }
}

TEST(CityBuilderTest, BuildingsAreStaticBoxesOnTheGroundThatBreakInStages) {
    CityWorld city(LevelNamed("Harbor"));
    const std::vector<engine::GameObject*> buildings = CityWorld::Buildings();
    ASSERT_FALSE(buildings.empty());
    size_t lit = 0;
    for (engine::GameObject* object : buildings) {
        SCOPED_TRACE(object->name());
        const auto* building = object->GetComponent<BuildingController>();
        const auto* box = object->GetComponent<engine::BoxCollider>();
        ASSERT_TRUE(building && box);
        EXPECT_FALSE(box->isTrigger());
        EXPECT_EQ(box->attachedRigidbody(), nullptr);
        const BuildingKind* kind = KindOf(*building, *box);
        ASSERT_NE(kind, nullptr);
        // A centre at half the height, on an object at y 0, puts the underside of the box on the
        // ground: a box 4 high is centred at 2 and spans 0 to 4.
        EXPECT_FLOAT_EQ(box->center().y, kind->size.y / 2);
        EXPECT_FLOAT_EQ(object->transform()->position().y, 0.0f);
        EXPECT_EQ(building->scoreValue, kind->scoreValue);
        EXPECT_EQ(building->destroySound, kind->destroySound);

        ASSERT_EQ(building->buildingParts.size(), kind->stages.size());
        for (size_t s = 0; s < kind->stages.size(); ++s) {
            const BuildingStruct& stage = building->buildingParts[s];
            const BuildingStageParameters& wanted = kind->stages[s];
            EXPECT_EQ(stage.hpTrigger, wanted.hpTrigger);
            ASSERT_TRUE(stage.buildingMesh);
            EXPECT_TRUE(stage.buildingMesh->activeSelf());
            const auto* renderer = stage.buildingMesh->GetComponent<engine::MeshRenderer>();
            ASSERT_TRUE(renderer && renderer->sharedMaterials.size() == 1u);
            EXPECT_EQ(renderer->sharedMaterials[0]->GetFloat("_EmissionStrength"), 1.0f);
            EXPECT_TRUE(renderer->sharedMaterials[0]->HasColor("_EmissionColor"));
            EXPECT_FALSE(stage.buildingFX);  // made when the stage breaks
            ASSERT_TRUE(stage.dust);
            EXPECT_FALSE(stage.brokenMesh);  // made when the stage breaks
            // A stage that sheds nothing has no debris template at all, and the checks after this
            // need one.
            if (wanted.debrisPieces == 0) {
                EXPECT_FALSE(stage.debris);
                continue;
            }
            ASSERT_TRUE(stage.debris);
            const engine::GameObject* debris = engine::Instantiate(stage.debris, object);
            ExpectDebris(*debris, wanted.debrisPieces);
            // Debris that falls while the box stands must not start inside it.
            for (const engine::GameObject* piece : debris->children()) {
                const engine::Vector3 at = piece->transform()->localPosition();
                // Being past half the size on one axis is enough: with a box 3 wide, a piece at x
                // 1.6 is outside whatever its z.
                const bool outside = std::abs(at.x) > kind->size.x / 2 || std::abs(at.z) > kind->size.z / 2;
                // Works both ways. A stage with a trigger above 0 breaks while the building still
                // stands, so its pieces must start outside the box; the last stage, with trigger
                // 0, must have its pieces within the footprint.
                EXPECT_EQ(outside, wanted.hpTrigger > 0) << s;
            }
        }
        if (building->nightLights) {
            ++lit;
            EXPECT_NE(engine::Instantiate(building->nightLights, object)->GetComponent<engine::Light>(),
                      nullptr);
        }
    }
    EXPECT_GT(lit, 0u);
    EXPECT_LT(lit, buildings.size());
}

TEST(CityBuilderTest, UtilitiesCarryTheirTaskTypeLookAndDebris) {
    const Level& level = LevelNamed("Suburbs");  // cars and trucks in several models, a gas station
    CityWorld city(level);
    std::map<LevelTaskType, int32_t> withModels;
    for (const UtilityController* utility : CityWorld::Utilities()) {
        const auto* kind = &Content().city.utilities.at(utility->objectType);
        SCOPED_TRACE(utility->gameObject()->name());
        EXPECT_TRUE(utility->gameObject()->CompareTag("Utility"));
        // Fails for a utility of a type the level sets no target for, so the city may place only
        // what a task asks for.
        EXPECT_GT(HardestTarget(level, utility->objectType), 0);
        const auto* box = utility->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->size(), kind->size);
        EXPECT_FLOAT_EQ(box->center().y, kind->size.y / 2);
        EXPECT_EQ(box->attachedRigidbody(), nullptr);
        EXPECT_FLOAT_EQ(utility->killTimer, kind->killTimer);
        EXPECT_EQ(utility->scoreValue, kind->scoreValue);
        EXPECT_EQ(utility->destroySound, kind->destroySound);
        EXPECT_EQ(static_cast<bool>(utility->nightLights), kind->lights);
        ASSERT_TRUE(utility->buildingMesh && utility->debris);
        EXPECT_FALSE(utility->brokenMesh);  // made at the crash
        ExpectDebris(*engine::Instantiate(utility->debris, utility->gameObject()), kind->debrisPieces);
        // The randomizer is optional, as the gas station check at the end shows. Where it is
        // present it must offer as many templates as the kind lists models, 3 for Cars in the
        // bundled content.
        if (const auto* models = utility->buildingMesh->GetComponent<CarRandomizer>()) {
            EXPECT_EQ(models->carTemplates.size(), kind->models.size());
            ++withModels[utility->objectType];
        }
    }
    EXPECT_GT(withModels[LevelTaskType::Cars], 0);
    EXPECT_GT(withModels[LevelTaskType::Trucks], 0);
    EXPECT_EQ(withModels[LevelTaskType::GasStation], 0);
}

TEST(CityBuilderTest, TheCityStandsOnTerrainWithSpawnPointsAndABonusSpawner) {
    const std::map<BonusType, std::type_index> kCollectorClass = {
        {BonusType::Radiation, typeid(BonusCollector)},
        {BonusType::Rage, typeid(RageBonusCollector)},
        {BonusType::Firebreath, typeid(FirebreathBonusCollector)},
        {BonusType::Heart, typeid(HeartBonusCollector)},
    };
    CityWorld city(LevelNamed("Harbor"));
    const std::vector<engine::GameObject*> terrain = engine::GameObject::FindGameObjectsWithTag("Terrain");
    ASSERT_EQ(terrain.size(), 1u);
    const auto* ground = terrain[0]->GetComponent<engine::BoxCollider>();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->attachedRigidbody(), nullptr);
    const engine::Vector3 centre = terrain[0]->transform()->position() + ground->center();
    // The top face has to lie at y 0, where the buildings stand: ground 2 thick would be centred
    // at -1.
    EXPECT_NEAR(centre.y + ground->size().y / 2, 0.0f, 1e-5f);
    for (const engine::Vector3& at : CityWorld::Positions()) {
        EXPECT_LT(std::abs(at.x - centre.x), ground->size().x / 2);
        EXPECT_LT(std::abs(at.z - centre.z), ground->size().z / 2);
    }
    EXPECT_NE(engine::GameObject::Find("EnemySpawnPoints"), nullptr);

    BonusSpawner* spawner = BonusSpawner::instance.get();
    ASSERT_NE(spawner, nullptr);
    ASSERT_EQ(spawner->bonusSettings.size(), Content().bonuses.size());
    for (size_t i = 0; i < spawner->bonusSettings.size(); ++i) {
        const BonusSettings& settings = *spawner->bonusSettings[i];
        SCOPED_TRACE(ToString(settings.bonusType));
        EXPECT_EQ(settings.bonusType, Content().bonuses[i].bonusType);
        engine::GameObject* bonus =
            engine::Instantiate(settings.bonusTemplate, {0, 1, 0}, engine::IdentityRotation());
        ASSERT_NE(bonus, nullptr);
        const auto* sphere = bonus->GetComponent<engine::SphereCollider>();
        ASSERT_NE(sphere, nullptr);
        EXPECT_TRUE(sphere->isTrigger());
        EXPECT_NEAR(sphere->radius(), 0.6f, 1e-6f);
        const auto* body = bonus->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        // A kinematic body is not moved by gravity, and the trigger sphere reports overlaps
        // without blocking anything.
        EXPECT_TRUE(body->isKinematic());
        const auto* collector = bonus->GetComponent<BonusCollector>();
        ASSERT_NE(collector, nullptr);
        EXPECT_EQ(collector->bonusType, settings.bonusType);
        // typeid on the dereferenced pointer gives the object's real class, so a plain
        // BonusCollector on a Rage bonus fails here even though its bonusType matches.
        EXPECT_EQ(std::type_index(typeid(*collector)), kCollectorClass.at(settings.bonusType));
    }
}

TEST(CityBuilderTest, TheSameSeedBuildsTheSameCityAndAnotherSeedAnother) {
    const Level& harbor = LevelNamed("Harbor");
    // Each call builds one city and tears it down before returning, so only the copied positions
    // are left and two cities are not alive at once.
    auto positionsOf = [](const Level& level, const GameContent& content) {
        CityWorld city(level, std::nullopt, content);
        return CityWorld::Positions();
    };
    const std::vector<engine::Vector3> first = positionsOf(harbor, Content());
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(positionsOf(harbor, Content()), first);

    // Changes a copy, as the bundled content is shared with the other tests. The level passed in
    // stays the same, so the seed is the only difference.
    GameContent reseeded = Content();
    reseeded.city.levels.at("Harbor").seed += 1;
    EXPECT_NE(positionsOf(harbor, reseeded), first);

    // A level the file does not list takes its seed from its name.
    Level unlisted = harbor;
    unlisted.name = "Harbor2";
    const std::vector<engine::Vector3> named = positionsOf(unlisted, Content());
    EXPECT_NE(named, first);
    EXPECT_EQ(positionsOf(unlisted, Content()), named);
}

TEST(CityBuilderTest, BuildingTheCityLeavesTheGameRandomnessAlone) {
    float expected = 0;
    {
        // The first draw of a world made with 7 and no city is the reference value. The block ends
        // this world before the second is made with the same 7.
        testing_support::TestWorld world({}, 7);
        expected = engine::Random::value();
    }
    testing_support::TestWorld world({}, 7);
    // Inside the build nothing has woken yet: any draw so far would be the builder's.
    engine::World::BuildScope scope(world.runtime.world());
    BuildCity(Content(), LevelNamed("Docklands"));
    // A single draw by BuildCity from the shared generator would move the sequence on, and this
    // would no longer be its first value.
    EXPECT_EQ(engine::Random::value(), expected);
}

TEST(CityBuilderTest, ScalesToTheBuildingsAsked) {
    const Level& level = LevelNamed("OldTown");
    // The number asked for must be met exactly, whether small or large, while the cars still have
    // to reach their usual minimum.
    for (const int32_t count : {12, 600}) {
        SCOPED_TRACE(count);
        CityWorld city(level, count);
        EXPECT_EQ(static_cast<int32_t>(CityWorld::Buildings().size()), count);
        std::map<LevelTaskType, int32_t> utilities;
        for (UtilityController* utility : CityWorld::Utilities()) ++utilities[utility->objectType];
        EXPECT_GE(utilities[LevelTaskType::Cars], Needed(HardestTarget(level, LevelTaskType::Cars)));
    }
    const CityLayout big = PlanCity(Content().city, level, 2000);
    EXPECT_EQ(big.buildings.size(), 2000u);
}

// The monster starts at the origin facing +z; its sensors reach 4 and 12 units.
TEST(CityBuilderTest, BuildingsLineTheWalkOnBothSidesAndUtilitiesStandInIt) {
    for (const Level& level : Content().levels) {
        SCOPED_TRACE(level.name);
        const CityLayout layout = PlanCity(Content().city, level);
        int32_t left = 0;
        int32_t right = 0;
        int32_t inSight = 0;
        for (const PlacedBuilding& building : layout.buildings) {
            // Distance from the middle of the walk to the building's near side, taking the longer
            // of its two ground sides so that a turned building is covered. A 3 by 4 building at x
            // -5 gives 5 - 4 / 2 = 3, which is under 4 and counts on the left if it is ahead.
            const float side =
                std::abs(building.position.x) - std::max(building.kind->size.x, building.kind->size.z) / 2;
            const bool ahead = building.position.z > 0 && building.position.z < Content().city.street.ahead;
            if (ahead && side < 4) ++(building.position.x < 0 ? left : right);
            // Measured from the origin to the building's position, so buildings behind the start
            // count here, unlike in the left and right tallies.
            if (glm::length(building.position) < 12) ++inSight;
        }
        EXPECT_GE(left, 5);
        EXPECT_GE(right, 5);
        EXPECT_GE(inSight, 4);
        // Walking straight ahead, the monster (one unit wide) crashes into some of every kind.
        std::map<LevelTaskType, int32_t> inTheWalk;
        for (const PlacedUtility& utility : layout.utilities) {
            // The monster's half width plus half the utility's width is the reach of a crash: a
            // utility 1.4 wide is hit while its x is within 0.5 + 0.7 = 1.2 of the middle.
            if (utility.position.z > 0 && std::abs(utility.position.x) < 0.5f + utility.kind->size.x / 2) {
                ++inTheWalk[utility.kind->taskType];
            }
        }
        for (const LevelTask& task : level.tasks) {
            if (IsUtilityTaskType(task.type)) {
                EXPECT_GT(inTheWalk[task.type], 0) << ToString(task.type);
            }
        }
        // Compares two truth values, so it fails both for a level with boats but no canal and for
        // a canal that nothing calls for. Harbor must have one whatever its boat target, in line
        // with its water setting of true.
        EXPECT_EQ(layout.canals.empty(),
                  HardestTarget(level, LevelTaskType::Boats) == 0 && level.name != "Harbor");
    }
}

TEST(CityBuilderTest, TheBuiltCityWakesAndItsSceneryRuns) {
    CityWorld city(LevelNamed("Harbor"), std::nullopt, Content(), true);
    // The checks below look at what the scripts have changed during these two seconds, so they
    // depend on the root object passed for above.
    city.world.Run(2.0);
    int32_t cars = 0;
    for (UtilityController* utility : CityWorld::Utilities()) {
        if (utility->objectType != LevelTaskType::Cars) continue;
        ++cars;
        // The placeholder made way for one painted model.
        const std::vector<engine::GameObject*>& look = utility->buildingMesh->children();
        ASSERT_EQ(look.size(), 1u);
        EXPECT_NE(look[0]->GetComponent<CarColorRandomizer>(), nullptr);
    }
    EXPECT_GT(cars, 0);
    const std::vector<UVScroller*> water = engine::FindObjectsOfType<UVScroller>();
    ASSERT_FALSE(water.empty());
    // The lower bound works out as the last 1 s of the 2 s run, which is 10 steps 0.1 s apart,
    // times 0.05, giving 0.5.
    for (UVScroller* waves : water) {
        // At least a second of steps of 0.05 every 0.1 s after a start of up to a second.
        EXPECT_GE(waves->offset().y, 0.5f);
        ASSERT_TRUE(waves->rend);
        // The offset has to reach the renderer's material as well, or the water would look still
        // while the scroller counted on.
        EXPECT_EQ(waves->rend->material()->mainTextureOffset, waves->offset());
    }
    // At rest every debris piece waits hidden: no body of the city is awake in the physics world.
    EXPECT_TRUE(engine::FindObjectsOfType<engine::Rigidbody>().empty());
}

}  // namespace
