/*
 * Drops chests from a spawner built out of level data and checks the weighted draw, the rule of
 * one chest at a time, the warnings when nothing can drop, and the clamping of item counts.
 * DropScene lays a ground slab, builds the spawner and runs a frame before it picks up the
 * spawner's instance. The tests then call SpawnLootbox themselves and read the result through
 * Chest and droppedCount.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/LootboxDrops.h"
#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "game/city/LootboxController.h"
#include "game/city/LootboxSpawner.h"
#include "game/ui/windows/RewardScene.h"

using Marnivo::BonusType;
using Marnivo::LootboxType;
using reward_test::RewardScene;

namespace {

Marnivo::Lootbox Box(LootboxType type, int32_t weight) {
    Marnivo::Lootbox box;
    box.lootboxType = type;
    box.weight = weight;
    box.items = {{BonusType::Rage, 1, 2}};
    return box;
}

// The level's spawner as the content builds it, with drop places on a ground slab.
struct DropScene : RewardScene {
    explicit DropScene(std::vector<Marnivo::Lootbox> boxes,
                       std::vector<engine::Vector3> places = {{0, 0, 8}}) {
        engine::GameObject* ground = engine::GameObject::Create("Terrain");
        ground->SetTag("Terrain");
        auto* slab = ground->AddComponent<engine::BoxCollider>();
        slab->SetSize({40, 1, 40});
        slab->SetCenter({0, -0.5f, 0});
        Marnivo::LootboxSettingsData data;
        data.lootboxes = std::move(boxes);
        // The places are filed under the same name as the level below, which is how they are
        // matched to it.
        data.dropPlaces["Test"] = std::move(places);
        Marnivo::Level level;
        level.name = "Test";
        Marnivo::BuildLootboxSpawner(data, level);
        Run(kFrame);
        spawner = Marnivo::LootboxSpawner::instance.get();
    }

    // The chest dropped last, if any.
    Marnivo::LootboxController* Chest() const {
        auto chests = engine::FindObjectsOfType<Marnivo::LootboxController>();
        return chests.empty() ? nullptr : chests.back();
    }

    Marnivo::LootboxSpawner* spawner = nullptr;
};

}  // namespace

// Each box drops as often as its weight says, whatever order the boxes are listed in.
TEST(LootboxSpawnerTest, BoxesDropInProportionToTheirWeights) {
    struct Case {
        const char* name;
        std::vector<Marnivo::Lootbox> boxes;
        std::map<LootboxType, double> shares;
    };
    const std::vector<Case> cases = {
        {"1, 5, 10 listed out of order",
         {Box(LootboxType::Gold, 10), Box(LootboxType::Bronze, 1), Box(LootboxType::Silver, 5)},
         {{LootboxType::Bronze, 1.0 / 16}, {LootboxType::Silver, 5.0 / 16}, {LootboxType::Gold, 10.0 / 16}}},
        {"two of weight 1 share alike",
         {Box(LootboxType::Bronze, 1), Box(LootboxType::Silver, 1)},
         {{LootboxType::Bronze, 0.5}, {LootboxType::Silver, 0.5}}},
    };
    // The weights of the first row add up to 16, so 1600 draws should give about 100, 500 and 1000
    // drops.
    constexpr int kDraws = 1600;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row has a scene of its own, so the count of drops starts from zero again.
        DropScene scene(row.boxes);
        std::map<LootboxType, int> drops;
        for (int draw = 0; draw < kDraws; ++draw) {
            scene.spawner->SpawnLootbox();
            Marnivo::LootboxController* chest = scene.Chest();
            ASSERT_NE(chest, nullptr);
            drops[chest->lootbox->lootboxType] += 1;
            chest->gameObject()->SetActive(false);  // out of play, so the next attempt drops
        }
        EXPECT_EQ(scene.spawner->droppedCount(), kDraws);
        for (const auto& [type, share] : row.shares) {
            // The tolerance is 56 drops either way. A type that never dropped reads as 0 from the
            // map and fails, since even the smallest share, 0.0625, is further than 0.035 from
            // zero.
            EXPECT_NEAR(drops[type] / double(kDraws), share, 0.035) << Marnivo::ToString(type);
        }
    }
}

// Follows one chest from the air to the button and tries a new drop at two points, once while it
// lies on the ground and once while its box waits unopened. Each refusal gives its own warning.
TEST(LootboxSpawnerTest, NoChestDropsWhileOneLiesOrWaitsOnTheButton) {
    DropScene scene({Box(LootboxType::Bronze, 1)});
    engine::LogCapture log;
    scene.spawner->SpawnLootbox();
    Marnivo::LootboxController* chest = scene.Chest();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->transform()->position(), (engine::Vector3{0, 3, 8}));  // three above its place
    ASSERT_NE(chest->chestModel.get(), nullptr);
    EXPECT_EQ(chest->chestModel->parent(), chest->gameObject());

    // It floats down and lands: the parachute goes, the landing marks come.
    ASSERT_TRUE(scene.RunUntil([&] { return !chest->parachute->activeSelf(); }, 3.0));
    EXPECT_TRUE(chest->showThenLanded->activeSelf());
    scene.spawner->SpawnLootbox();
    EXPECT_TRUE(log.Contains("Chest already spawned"));

    // The monster's touch picks it up: the box waits on the HUD button.
    chest->OnCollisionEnter(RewardScene::ContactWith(*scene.monster));
    scene.Run(RewardScene::kFrame);
    EXPECT_EQ(scene.Chest(), nullptr);
    EXPECT_TRUE(scene.hud->lootboxButton->gameObject()->activeSelf());
    EXPECT_EQ(scene.lootboxWindow->lootbox->lootboxType, LootboxType::Bronze);
    EXPECT_EQ(scene.Played("CoinCollected"), 1);
    scene.spawner->SpawnLootbox();
    EXPECT_TRUE(log.Contains("Chest already picked up, but not opened"));
    EXPECT_EQ(scene.Chest(), nullptr);
    // Only the first attempt counted; the two refused ones left the number alone.
    EXPECT_EQ(scene.spawner->droppedCount(), 1);
}

TEST(LootboxSpawnerTest, WithoutBoxesOrDropPlacesNothingDrops) {
    struct Case {
        const char* name;
        std::vector<Marnivo::Lootbox> boxes;
        std::vector<engine::Vector3> places;
        const char* warning;
    };
    // Each row lacks just one of the two things a drop needs, so its warning can be put down to
    // that one.
    const std::vector<Case> cases = {
        {"no boxes", {}, {{0, 0, 8}}, "Cannot spawn null Lootbox"},
        {"no drop places", {Box(LootboxType::Gold, 3)}, {}, "no drop places"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        DropScene scene(row.boxes, row.places);
        // A new capture for each row keeps one row's warning from passing for the other's.
        engine::LogCapture log;
        scene.spawner->SpawnLootbox();
        EXPECT_TRUE(log.Contains(row.warning));
        EXPECT_EQ(scene.Chest(), nullptr);
        EXPECT_EQ(scene.spawner->droppedCount(), 0);
    }
}

// The game's own check of a box, for data that never went through the content checks.
TEST(LootboxTest, ValidateClampsCountsAndTheFirstItemOfATypeWins) {
    Marnivo::Lootbox box;
    // The first item has both counts below 1 and the second a minimum above 1000 with a smaller
    // maximum. The third repeats the type of the first with valid counts, so it could be returned
    // if the search did not stop at the first match.
    box.items = {{BonusType::Rage, 0, -3}, {BonusType::Radiation, 2000, 5}, {BonusType::Rage, 4, 9}};
    box.Validate();
    EXPECT_EQ(box.items[0].minCount, 1);
    EXPECT_EQ(box.items[0].maxCount, 1);
    EXPECT_EQ(box.items[1].minCount, 1000);
    EXPECT_EQ(box.items[1].maxCount, 1000);  // raised to the minimum
    ASSERT_NE(box.GetItem(BonusType::Rage), nullptr);
    // Comparing addresses shows which of the two Rage items was found.
    EXPECT_EQ(box.GetItem(BonusType::Rage), &box.items[0]);
    EXPECT_EQ(box.GetItem(BonusType::Heart), nullptr);
}
