/*
 * Hits buildings with chosen damage and checks which stages break, what is heard, counted and
 * dropped, and how lights and debris behave. MakeBuilding stores the newest building, its box and
 * its stage objects in the fixture, and Broken, Intact, Debris and Pieces read those members, so
 * they speak of the last building made. The usual course is to make a building, adjust its fields,
 * run one frame so that it sets itself up, and then call HandleUpdate and read the outcome. Fields
 * that matter at set-up, such as the time of day or the lights, therefore have to be written
 * before that frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CityScene.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/city/BuildingController.h"
#include "game/core/PersistentDataManager.h"

using namespace Marnivo;
using city_test::BonusData;

namespace {

// One building stage as the test sees it.
struct StageParts {
    engine::Ref<engine::GameObject> intact, dust;
};

class BuildingTest : public city_test::CityTest {
protected:
    // The base set-up comes first because it makes the root object that the level and sound
    // managers come with. The glow of 3 is the value the day and night tests compare with, and the
    // spawner's asset has a probability and counts of 1, so one fallen building gives one drop.
    void SetUp() override {
        CityTest::SetUp();
        windows->SetFloat("_EmissionStrength", 3);
        MakeSpawner({asset});
    }

    // A building at `position` with one stage per trigger: an intact look with glowing windows, debris made
    // high above and clear of everything, and a dust effect.
    BuildingController* MakeBuilding(const engine::Vector3& position, const std::vector<float>& triggers,
                                     float hitPoints) {
        // A second call overwrites these members and clears the stages, while the earlier building
        // stays in the world. A test with several buildings must keep the returned pointers
        // itself.
        object = engine::GameObject::Create("Building");
        object->SetTag("Building");
        object->transform()->SetPosition(position);
        box = object->AddComponent<engine::BoxCollider>();
        box->SetCenter({0, 1, 0});
        box->SetSize({2, 2, 2});
        auto* building = object->AddComponent<BuildingController>();
        building->hitPoints = hitPoints;
        stages.clear();
        for (size_t i = 0; i < triggers.size(); ++i) {
            // This reference and the one to the controller's stage are good for this pass only,
            // since the next emplace_back may move the elements.
            StageParts& parts = stages.emplace_back();
            engine::GameObject* intact = engine::GameObject::Create("Intact", object);
            intact->AddComponent<engine::MeshRenderer>()->sharedMaterials = {windows};
            parts.intact = intact;
            parts.dust = engine::GameObject::Create("Dust", object);
            BuildingStruct& stage = building->buildingParts.emplace_back();
            stage.buildingMesh = parts.intact;
            stage.buildingFX = parts.dust;
            stage.hpTrigger = triggers[i];
            // The recipe places debris in world space, so the building's position is added here.
            // Stage 0 lands 20 above it, stage 1 at 25 and stage 2 at 30, which keeps the pieces
            // of different stages apart.
            stage.debris = city_test::DebrisRecipe(position + engine::Vector3{0, 20.0f + 5.0f * i, 0});
        }
        lastBuilding = building;
        return building;
    }

    // The reference is empty until the stage has broken for the first time. The index must be
    // below the number of triggers given to MakeBuilding.
    const engine::Ref<engine::GameObject>& Debris(size_t stage) const {
        return lastBuilding->buildingParts[stage].brokenMesh;
    }
    std::vector<engine::Rigidbody*> Pieces(size_t stage) const {
        return city_test::DebrisPieces(Debris(stage).get());
    }

    // Asks whether the object still exists before reading its active flag, because the intact look
    // and the dust are removed some time after a break and debris does not exist before one.
    static bool Shown(const engine::Ref<engine::GameObject>& part) { return part && part->activeSelf(); }
    // True only in the time just after a break: once the dust has gone, a broken stage no longer
    // counts as Broken, nor as Intact.
    bool Broken(size_t stage) const {
        return !Shown(stages[stage].intact) && Shown(Debris(stage)) && Shown(stages[stage].dust);
    }
    bool Intact(size_t stage) const {
        return Shown(stages[stage].intact) && !Shown(Debris(stage)) && !Shown(stages[stage].dust);
    }
    // Adding both crash sounds counts the hits that were heard, whichever of the two was played.
    static int HitSounds() { return Plays("Building_Crash0") + Plays("Building_Crash1"); }

    // Shared with the template's recipe, which adds one for each bonus made. It must be declared
    // before the asset, since members are initialised in the order of declaration and the asset's
    // initialiser reads it.
    std::shared_ptr<int> copies = std::make_shared<int>(0);
    std::shared_ptr<BonusSettings> asset =
        city_test::MakeAsset(BonusType::Radiation, city_test::CountingTemplate("Radiation", copies), 1, 1, 1);
    engine::MaterialPtr windows = std::make_shared<engine::Material>("Windows");
    engine::GameObject* object = nullptr;
    engine::BoxCollider* box = nullptr;
    BuildingController* lastBuilding = nullptr;
    std::vector<StageParts> stages;
};

// The hit takes 1 from 1 and leaves 0. Triggers 0.5 and 0 are at or above that, so both stages
// break at once, while -0.5 is below it and its stage stays whole.
TEST_F(BuildingTest, OneHitPointCrashesAtTheFirstHitAndEveryStageDownToZeroBreaks) {
    BuildingController* building = MakeBuilding({0, 0, 0}, {0.5f, 0, -0.5f}, 1);
    building->destroySound = "Building_Destroy";
    world.Frame();
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Intact(i)) << i;

    building->HandleUpdate(1, {0, 0, 1});
    EXPECT_FALSE(building->IsAlive());
    EXPECT_EQ(HitSounds(), 1);
    EXPECT_EQ(Plays("Building_Destroy"), 1);
    EXPECT_EQ(Stat(LevelTaskType::Buildings), 1);
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(*copies, 1);
    EXPECT_TRUE(Broken(0));
    EXPECT_TRUE(Broken(1));
    EXPECT_TRUE(Intact(2));  // its trigger is below what is left

    // The intact look goes after 3 s, the dust after 8 s; the debris stays.
    world.Run(2.9);
    // The waits add up to 2.9, 3.1, 7.9 and 8.1 s after the hit, so each removal is checked just
    // before and just after its time.
    EXPECT_TRUE(stages[0].intact);
    world.Run(0.2);
    EXPECT_FALSE(stages[0].intact);
    EXPECT_FALSE(stages[1].intact);
    // This stage never broke, so no removal was started for it.
    EXPECT_TRUE(stages[2].intact);
    world.Run(4.8);
    EXPECT_TRUE(stages[0].dust);
    world.Run(0.2);
    EXPECT_FALSE(stages[0].dust);
    EXPECT_TRUE(Debris(0));
}

TEST_F(BuildingTest, AFallenBuildingCrashesOnceWhateverHitsItAfter) {
    BuildingController* building = MakeBuilding({0, 0, 0}, {0, -20}, 1);
    building->destroySound = "Building_Destroy";
    world.Frame();
    building->HandleUpdate(1, {0, 0, 1});
    ASSERT_FALSE(building->IsAlive());

    building->HandleUpdate(10);  // a rage sweep or a laser reaching it after the fall
    building->HandleUpdate(0.5f);
    // Hits on a fallen building are not subtracted; otherwise 10 and 0.5 more would leave -10.5
    // here.
    EXPECT_EQ(building->hitPoints, 0);
    EXPECT_EQ(HitSounds(), 1);
    EXPECT_EQ(Plays("Building_Destroy"), 1);
    EXPECT_EQ(Stat(LevelTaskType::Buildings), 1);
    EXPECT_EQ(*copies, 1);
    EXPECT_TRUE(Intact(1));  // a deeper hit would have broken it
}

// The hit points go from 3 to 2, 1.5 and 1. The first stage breaks at 2 and the second only at 1,
// and the building is still standing at the end, so its fall is neither heard nor counted.
TEST_F(BuildingTest, StagesBreakOnceTheHitPointsReachTheirTriggerAndTheFirstHitPutsTheLightsOut) {
    // Night is needed because lights are hidden by day from the start, and the check that the
    // first hit puts them out would then prove nothing.
    LevelManager::Instance()->levels[0].dayTime = DayNightTime::Night;
    BuildingController* building = MakeBuilding({0, 0, 0}, {2, 1}, 3);
    building->destroySound = "Building_Destroy";
    engine::GameObject* lights = engine::GameObject::Create("Lights", object);
    building->lights = lights;
    world.Frame();
    EXPECT_TRUE(lights->activeSelf());

    building->HandleUpdate(1);
    EXPECT_TRUE(Broken(0));  // 2 left: the trigger counts itself in
    EXPECT_TRUE(Intact(1));
    EXPECT_FALSE(lights->activeSelf());
    building->HandleUpdate(0.5f);
    EXPECT_TRUE(Intact(1));
    building->HandleUpdate(0.5f);
    EXPECT_TRUE(Broken(1));

    EXPECT_TRUE(building->IsAlive());
    EXPECT_EQ(HitSounds(), 3);
    EXPECT_EQ(Plays("Building_Destroy"), 0);
    EXPECT_EQ(Stat(LevelTaskType::Buildings), 0);
    EXPECT_TRUE(box->enabled());
    EXPECT_EQ(*copies, 0);
}

// The expected direction keeps the blow's x and z, puts 2 in place of its height and is scaled to
// length 1; a blow without direction throws straight up. The speed is 250 * 0.02 / 1 = 5, so a
// blow of (1, 0, 0) gives about (2.24, 4.47, 0).
TEST_F(BuildingTest, DebrisIsThrownUpwardsAlongTheBlowWithStrength250) {
    struct Case {
        engine::Vector3 blow;
        engine::Vector3 direction;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, glm::normalize(engine::Vector3{1, 2, 0})},
        {{1, -4, 0}, glm::normalize(engine::Vector3{1, 2, 0})},  // the blow's own height does not count
        {{0, 0.5f, -3}, glm::normalize(engine::Vector3{0, 2, -3})},
    };
    std::vector<BuildingController*> buildings;
    // Buildings stand 50 apart and their pieces only 2 to either side of the centre, so no debris
    // of one case can disturb another.
    for (size_t i = 0; i < std::size(cases); ++i)
        buildings.push_back(MakeBuilding({50.0f * i, 0, 0}, {0}, 1));
    world.Frame();
    for (size_t i = 0; i < std::size(cases); ++i) buildings[i]->HandleUpdate(1, cases[i].blow);
    // The force acts for a single step. Running more steps before reading the velocity would no
    // longer measure that one push alone.
    PhysicsStep();

    // A force of 250 over one step of 0.02 s on a body of mass 1.
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Pieces() would look at the last building only, so the debris is fetched from each case's
        // own controller.
        const std::vector<engine::Rigidbody*> pieces =
            city_test::DebrisPieces(buildings[i]->buildingParts[0].brokenMesh.get());
        ASSERT_EQ(pieces.size(), 2u) << i;
        for (engine::Rigidbody* piece : pieces) {
            const engine::Vector3 velocity = piece->velocity();
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(velocity[axis], 5 * cases[i].direction[axis], 1e-4f) << i;
        }
    }
}

// Debris and dust are made when their stage first breaks, under the building: later hits push the same
// pieces again, and the dust, once gone, does not come back.
TEST_F(BuildingTest, DebrisAndDustAreMadeOnceWhenTheirStageFirstBreaks) {
    BuildingController* building = MakeBuilding({0, 0, 0}, {1.5f, -1}, 3);
    BuildingStruct& first = building->buildingParts[0];
    // With the ready-made dust taken out of the stage, the controller has to make its own from the
    // recipe when the stage breaks.
    first.buildingFX = {};
    first.dust = engine::Prefab("Smoke", [](engine::GameObject& smoke) {
        smoke.transform()->SetLocalPosition({0, 1, 0});
    });
    world.Frame();
    building->HandleUpdate(1);  // 2 left: no stage reached
    EXPECT_FALSE(Debris(0));
    EXPECT_FALSE(first.buildingFX);
    building->HandleUpdate(1);  // 1 left: the first stage breaks
    ASSERT_TRUE(first.buildingFX);
    // The recipe sets a local position one above its parent, and the building stands at the
    // origin, so this world position fits dust made under the building.
    EXPECT_EQ(first.buildingFX->transform()->position(), engine::Vector3(0, 1, 0));
    ASSERT_TRUE(Debris(0));
    EXPECT_EQ(Debris(0)->transform()->parent(), object->transform());
    // Holds the pointers themselves, so that the comparison after the next hit shows the same
    // pieces and not merely as many.
    const std::vector<engine::Rigidbody*> pieces = Pieces(0);
    EXPECT_EQ(pieces.size(), 2u);
    EXPECT_FALSE(Debris(1));

    building->HandleUpdate(0.5f);
    EXPECT_EQ(Pieces(0), pieces);
    size_t made = 0;
    // Counting clones by name under the building also finds a second set of debris that the
    // stage's reference would not show.
    for (const engine::GameObject* child : object->children()) made += child->name() == "Debris(Clone)";
    EXPECT_EQ(made, 1u);
    world.Run(8.1);
    EXPECT_FALSE(first.buildingFX);
    // The building is at 0.4 by now, still standing and still below the first trigger, so this hit
    // reaches a broken stage whose dust has already gone.
    building->HandleUpdate(0.1f);
    EXPECT_FALSE(first.buildingFX);
}

// The trigger lies far above the hit points, so even a hit of 0 breaks the stage. Zero damage also
// lets the building take thousands of hits without falling.
TEST_F(BuildingTest, EveryHitSpinsTheDebrisOfBrokenStagesByWholeTorquesFromMinus200To199) {
    BuildingController* building = MakeBuilding({0, 0, 0}, {1e9f}, 1e6f);
    world.Frame();
    building->HandleUpdate(0);
    const engine::Vector3 first = building->lastTorque();
    PhysicsStep();
    const engine::Vector3 spin = Pieces(0).back()->angularVelocity();  // the last piece got the last torque
    for (int axis = 0; axis < 3; ++axis) {
        // The pieces are cubes and turn equally easily about every axis, so the spin takes the
        // sign of the torque axis by axis. A zero component has no sign to compare and is left
        // out.
        if (first[axis] != 0) {
            EXPECT_EQ(spin[axis] > 0, first[axis] > 0) << axis;
        }
    }

    // Starting from zero is harmless because the range spans it. With 400 whole values and 3000
    // hits, an even draw shows each value about seven times on each axis, so both ends are
    // expected to turn up on all three.
    engine::Vector3 lowest{0, 0, 0}, highest{0, 0, 0};
    for (int hit = 0; hit < 3000; ++hit) {
        building->HandleUpdate(0);
        const engine::Vector3 torque = building->lastTorque();
        // Rounding a whole number changes nothing, so equality shows that no component has a
        // fraction.
        ASSERT_EQ(torque, glm::round(torque));
        lowest = glm::min(lowest, torque);
        highest = glm::max(highest, torque);
    }
    EXPECT_EQ(lowest, engine::Vector3(-200));
    EXPECT_EQ(highest, engine::Vector3(199));
}

TEST_F(BuildingTest, ByDayTheWindowsStopGlowingAndAtNightTheyGlowUnderLitLights) {
    struct Case {
        DayNightTime time;
        float glow;
        bool lightsShown;
    };
    for (const Case c : {Case{DayNightTime::Day, 0, false}, Case{DayNightTime::Night, 3, true}}) {
        SCOPED_TRACE(ToString(c.time));
        LevelManager::Instance()->levels[0].dayTime = c.time;
        BuildingController* building = MakeBuilding({0, 0, 0}, {0.5f, 0}, 1);
        engine::GameObject* lights = engine::GameObject::Create("Lights", object);
        building->lights = lights;
        auto* renderer = stages[1].intact->GetComponent<engine::MeshRenderer>();
        // A copy of the material in a second slot makes the check cover a renderer with more than
        // one material, and not only the first slot.
        renderer->sharedMaterials.push_back(std::make_shared<engine::Material>(*windows));
        world.Frame();
        for (size_t stage = 0; stage < 2; ++stage) {
            for (const auto& material :
                 stages[stage].intact->GetComponent<engine::MeshRenderer>()->materials()) {
                EXPECT_EQ(material->GetFloat("_EmissionStrength"), c.glow);
            }
        }
        EXPECT_EQ(lights->activeSelf(), c.lightsShown);
        // The renderers are read through materials() above, while this reads the asset they
        // started from. If the day building dimmed the asset itself, the night building of the
        // next pass would start dark as well.
        EXPECT_EQ(windows->GetFloat("_EmissionStrength"), 3);  // the shared asset keeps its glow
    }
}

// Lamps given as a recipe are made by night only: by day there is nothing to see, and no object to keep.
TEST_F(BuildingTest, LightsFromARecipeAreMadeByNightOnlyAndGoOutAtTheFirstHit) {
    for (const DayNightTime time : {DayNightTime::Day, DayNightTime::Night}) {
        SCOPED_TRACE(ToString(time));
        LevelManager::Instance()->levels[0].dayTime = time;
        BuildingController* building = MakeBuilding({0, 0, 0}, {0}, 1);
        building->nightLights =
            engine::Prefab("Lamp", [](engine::GameObject& lamp) { lamp.AddComponent<engine::Light>(); });
        world.Frame();
        ASSERT_EQ(static_cast<bool>(building->lights), time == DayNightTime::Night);
        // By day the reference is empty, so the checks below would follow nothing.
        if (time == DayNightTime::Day) continue;
        EXPECT_TRUE(building->lights->activeSelf());
        EXPECT_EQ(building->lights->transform()->parent(), object->transform());
        // Half a hit point is left, so it is the hit and not the fall of the building that puts
        // the lamp out.
        building->HandleUpdate(0.5f);
        EXPECT_FALSE(building->lights->activeSelf());
    }
}

// The empty slot comes first, so a loop that stopped there would leave the windows in slot 1
// glowing. The last hit shows that the building still works after the warning.
TEST_F(BuildingTest, AnEmptyMaterialSlotIsSkippedByDay) {
    BuildingController* building = MakeBuilding({0, 0, 0}, {0}, 1);
    auto* renderer = stages[0].intact->GetComponent<engine::MeshRenderer>();
    renderer->sharedMaterials = {nullptr, windows};
    // Has to be open before the frame in which the building goes through its materials, or the
    // warning would be missed.
    engine::LogCapture log;
    world.Frame();
    EXPECT_EQ(renderer->materials()[1]->GetFloat("_EmissionStrength"), 0);
    EXPECT_TRUE(log.Contains("empty material slot"));
    building->HandleUpdate(1);
    EXPECT_TRUE(Broken(0));
}

// The same 0.7 is too much for monster 0 but low for monster 1, so the limit follows the selected
// monster. Both the selection and the hit points are changed between calls on one building, which
// shows that the answer is worked out anew at each call.
TEST_F(BuildingTest, ALowBuildingIsOneTheSelectedMonsterFinishesWithAShortAttack) {
    struct Case {
        int32_t monster;
        float hitPoints;
        bool low;
    };
    const Case cases[] = {
        {0, 0.7f, false}, {0, 0.5f, true}, {1, 0.7f, true}, {2, 1.0f, true}, {1, 1.1f, false}};
    BuildingController* building = MakeBuilding({0, 0, 0}, {}, 1);
    for (const Case& c : cases) {
        PersistentDataManager::Instance()->selectedMonster = c.monster;
        building->hitPoints = c.hitPoints;
        EXPECT_EQ(building->IsLowBuilding(), c.low) << c.monster << " " << c.hitPoints;
    }
}

TEST_F(BuildingTest, ABuildingCountedAsACarDropsByTheBuildingsSettingsAboveItsBoxCentre) {
    // The spawner shares this asset, so overrides written now still reach it. The two entries
    // differ in their counts, 2 and 3, so the number of drops tells which one was used.
    asset->settingsPerTaskType = {BonusData{LevelTaskType::Buildings, 1, 2, 2},
                                  BonusData{LevelTaskType::Cars, 1, 3, 3}};
    BuildingController* building = MakeBuilding({4, 0, 6}, {0}, 1);
    building->objectType = LevelTaskType::Cars;
    object->transform()->SetEulerAngles({0, 90, 0});
    // The centre lies one unit along the building's own x axis. Turned by 90 degrees about y, that
    // offset points along -z, so the drops belong at x = 4 and z = 6 - 1 = 5; without the turn
    // they would be at x = 5 and z = 6.
    box->SetCenter({1, 1, 0});
    world.Frame();
    building->HandleUpdate(1);

    EXPECT_EQ(Stat(LevelTaskType::Cars), 1);
    EXPECT_EQ(Stat(LevelTaskType::Buildings), 0);
    const std::vector<engine::GameObject*> drops = engine::GameObject::FindGameObjectsWithTag("Bonus");
    ASSERT_EQ(drops.size(), 2u);
    for (engine::GameObject* drop : drops) {
        const engine::Vector3 at = drop->transform()->position();
        EXPECT_NEAR(at.x, 4, 1e-5f);  // the box centre turned with the building
        EXPECT_NEAR(at.y, 0.5f, 1e-5f);
        EXPECT_NEAR(at.z, 5, 1e-5f);
    }
}

}  // namespace
