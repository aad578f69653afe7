/*
 * Drops bonuses through the static calls of BonusSpawner and counts the copies that appear. Those
 * calls work through the live spawner in the scene, so each test first makes one with its own
 * assets, except where its absence is the point. Drops are random: the tests either set the
 * probability to 1, so that only the number of tries varies, or repeat the drop often enough for
 * wide bounds to hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "CityScene.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/core/LevelDataClass.h"

using namespace Marnivo;
using city_test::BonusData;
using city_test::CountingTemplate;
using city_test::MakeAsset;

namespace {

class BonusSpawnerTest : public city_test::CityTest {
protected:
    // Copies made by one drop of `type`.
    int DropOnce(BonusType type, LevelTaskType taskType) {
        // The counter runs on through the whole test, so a single drop is measured as a
        // difference.
        const int before = *copies;
        BonusSpawner::SpawnBonuses(type, taskType, {0, 1, 0});
        return *copies - before;
    }

    // Must stay declared before the prefab below: members are initialized in order of declaration,
    // and the prefab is given this pointer.
    std::shared_ptr<int> copies = std::make_shared<int>(0);
    engine::Prefab counted = CountingTemplate("Bonus", copies);
};

TEST_F(BonusSpawnerTest, TheTriesAreDrawnFromTheFewestToTheMostBothIncluded) {
    // Probability 1 makes every try succeed, so the number of copies equals the number of tries
    // drawn.
    MakeSpawner({MakeAsset(BonusType::Rage, counted, 1, 2, 4)});
    std::map<int, int> drops;
    for (int crash = 0; crash < 600; ++crash) drops[DropOnce(BonusType::Rage, LevelTaskType::Buildings)] += 1;
    ASSERT_EQ(drops.size(), 3u);
    for (int count : {2, 3, 4}) EXPECT_GT(drops[count], 150) << count;  // about 200 each
}

TEST_F(BonusSpawnerTest, WithTheDefaultsAboutOneCrashInTenDropsOneBonus) {
    MakeSpawner({MakeAsset(BonusType::Radiation, counted, 0.1f, 1, 1)});
    // With one try at 0.1 each, 3000 crashes give about 300 drops with a standard deviation near
    // 16, so the bounds lie almost five deviations away.
    for (int crash = 0; crash < 3000; ++crash) {
        ASSERT_LE(DropOnce(BonusType::Radiation, LevelTaskType::Buildings), 1);
    }
    EXPECT_GT(*copies, 220);  // about 300
    EXPECT_LT(*copies, 380);
}

TEST_F(BonusSpawnerTest, CountsThatSkippedTheChecksAreMadeValidWhenTheSpawnerFirstDrops) {
    // Cars asks for 9 to -2 and becomes exactly 9; Boats asks for 12 to 3 and becomes exactly 10.
    // Buildings has no override and uses the asset's own 0 to 15, which becomes 1 to 10.
    auto asset =
        MakeAsset(BonusType::Radiation, counted, 1, 0, 15,
                  {BonusData{LevelTaskType::Cars, 1, 9, -2}, BonusData{LevelTaskType::Boats, 1, 12, 3}});
    MakeSpawner({asset});
    EXPECT_EQ(DropOnce(BonusType::Radiation, LevelTaskType::Cars), 9);
    EXPECT_EQ(DropOnce(BonusType::Radiation, LevelTaskType::Boats), 10);
    // The asset itself is corrected, not a copy, so the test sees the new counts through its own
    // pointer.
    EXPECT_EQ(asset->minCount, 1);
    EXPECT_EQ(asset->maxCount, 10);
    int fewest = 100, most = 0;
    for (int crash = 0; crash < 300; ++crash) {
        const int dropped = DropOnce(BonusType::Radiation, LevelTaskType::Buildings);
        fewest = std::min(fewest, dropped);
        most = std::max(most, dropped);
    }
    EXPECT_EQ(fewest, 1);
    EXPECT_EQ(most, 10);
}

TEST_F(BonusSpawnerTest, HeartsNeverDropInFreeModeAndEveryOtherTypeDropsInAnyMode) {
    auto hearts = std::make_shared<int>(0);
    MakeSpawner({MakeAsset(BonusType::Radiation, counted, 1, 1, 1),
                 MakeAsset(BonusType::Heart, CountingTemplate("Heart", hearts), 1, 1, 1)});
    struct Case {
        LevelModeEnum mode;
        int hearts;
    };
    const Case cases[] = {{LevelModeEnum::free, 0},
                          {LevelModeEnum::normal, 1},
                          {LevelModeEnum::hard1, 1},
                          {LevelModeEnum::hard2, 1}};
    for (const Case& c : cases) {
        LevelDataClass::levelMode = c.mode;
        // Radiation serves as the control: its one copy in free mode shows that the drop did run
        // and that only the heart was held back.
        const int heartsBefore = *hearts, radiationBefore = *copies;
        BonusSpawner::SpawnAllBonuses(LevelTaskType::Buildings, {0, 0, 0});
        EXPECT_EQ(*hearts - heartsBefore, c.hearts) << ToString(c.mode);
        EXPECT_EQ(*copies - radiationBefore, 1) << ToString(c.mode);
    }
}

TEST_F(BonusSpawnerTest, ATypeWithoutAnAssetWarnsAndDropsNothing) {
    MakeSpawner({MakeAsset(BonusType::Radiation, counted, 1, 1, 1)});
    engine::LogCapture log;
    EXPECT_EQ(DropOnce(BonusType::Revive, LevelTaskType::Buildings), 0);
    EXPECT_TRUE(log.Contains("Unknown bonus to spawn: Revive"));
}

TEST_F(BonusSpawnerTest, WithoutALiveSpawnerEveryDropWarnsAndNothingIsCreated) {
    engine::LogCapture log;
    BonusSpawner::SpawnAllBonuses(LevelTaskType::Buildings, {0, 0, 0});
    EXPECT_EQ(log.Count("BonusSpawner not present in the scene"), 1);

    BonusSpawner* spawner = MakeSpawner({MakeAsset(BonusType::Radiation, counted, 1, 1, 1)});
    EXPECT_EQ(DropOnce(BonusType::Radiation, LevelTaskType::Buildings), 1);
    // Destruction takes effect with the next frame; after it, both static calls must find no
    // spawner. Each call warns once however many types it covers, which makes three warnings with
    // the one at the top.
    engine::Destroy(spawner->gameObject());
    world.Frame();
    BonusSpawner::SpawnAllBonuses(LevelTaskType::Buildings, {0, 0, 0});
    EXPECT_EQ(DropOnce(BonusType::Radiation, LevelTaskType::Buildings), 0);
    EXPECT_EQ(log.Count("BonusSpawner not present in the scene"), 3);
}

TEST_F(BonusSpawnerTest, ASecondSpawnerRemovesItselfWithAWarning) {
    MakeSpawner({MakeAsset(BonusType::Radiation, counted, 1, 1, 1)});
    engine::LogCapture log;
    // The second spawner has no assets, so if it had replaced the first, the drop at the end would
    // create nothing.
    engine::Ref<engine::GameObject> second(MakeSpawner({})->gameObject());
    world.Frame();
    EXPECT_TRUE(log.Contains("More than one BonusSpawner in the scene"));
    EXPECT_FALSE(second);
    EXPECT_EQ(DropOnce(BonusType::Radiation, LevelTaskType::Buildings), 1);  // the first still drops
}

TEST_F(BonusSpawnerTest, BonusesGlideInASecondAndAHalfToTwiceTheDropHeightScatteredUpTo175Units) {
    MakeSpawner({MakeAsset(BonusType::Radiation, counted, 1, 10, 10)});
    const engine::Vector3 drop{10, 3, -4};
    // Twenty crashes of ten certain bonuses give 200 copies, enough to see how wide the scatter
    // reaches.
    for (int crash = 0; crash < 20; ++crash) BonusSpawner::SpawnAllBonuses(LevelTaskType::Buildings, drop);
    const std::vector<engine::GameObject*> bonuses = engine::GameObject::FindGameObjectsWithTag("Bonus");
    ASSERT_EQ(bonuses.size(), 200u);
    for (engine::GameObject* bonus : bonuses) ASSERT_EQ(bonus->transform()->position(), drop);

    // Half of the 1.5 second glide. The further second takes the total to 1.75, past the end, so
    // the next positions read are final.
    world.Run(0.75);
    std::vector<engine::Vector3> halfway;
    for (engine::GameObject* bonus : bonuses) halfway.push_back(bonus->transform()->position());
    world.Run(1);
    float widestX = 0, widestZ = 0;
    for (size_t i = 0; i < bonuses.size(); ++i) {
        const engine::Vector3 end = bonuses[i]->transform()->position();
        // Twice the drop height of 3.
        EXPECT_NEAR(end.y, 6, 1e-4f);
        EXPECT_LE(std::abs(end.x - drop.x), 1.75f + 1e-4f);
        EXPECT_LE(std::abs(end.z - drop.z), 1.75f + 1e-4f);
        widestX = std::max(widestX, std::abs(end.x - drop.x));
        widestZ = std::max(widestZ, std::abs(end.z - drop.z));
        // Evenly paced: halfway through the glide, halfway there.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(halfway[i][axis], (drop[axis] + end[axis]) / 2, 1e-3f);
    }
    // The limits above would also pass if nothing scattered at all; these two make sure that the
    // spread nears 1.75 on both axes.
    EXPECT_GT(widestX, 1.4f);
    EXPECT_GT(widestZ, 1.4f);
}

}  // namespace
