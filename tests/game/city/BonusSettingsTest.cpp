/*
 * Checks how a bonus asset picks the drop settings for a task type and how it forces its counts
 * into range. Both tests are tables of cases on plain objects, with no world running. Validation
 * works in place, on a single entry or on the asset with all its overrides.
 */
#include <gtest/gtest.h>

#include "game/city/BonusSettings.h"

using namespace Marnivo;
using BonusData = BonusSettings::BonusData;

namespace {

TEST(BonusSettingsTest, ATaskTypeGetsItsOverrideElseTheAssetsOwnValues) {
    BonusSettings asset;
    asset.probability = 0.3f;
    asset.minCount = 2;
    asset.maxCount = 5;
    // Buildings and Cars have an entry of their own. Boats and None do not, so they get the
    // asset's values, marked with task type None.
    asset.settingsPerTaskType = {{LevelTaskType::Buildings, 0.5f, 2, 3}, {LevelTaskType::Cars, 1, 4, 4}};
    struct Case {
        LevelTaskType asked;
        BonusData expected;
    };
    const Case cases[] = {
        {LevelTaskType::Buildings, {LevelTaskType::Buildings, 0.5f, 2, 3}},
        {LevelTaskType::Cars, {LevelTaskType::Cars, 1, 4, 4}},
        {LevelTaskType::Boats, {LevelTaskType::None, 0.3f, 2, 5}},
        {LevelTaskType::None, {LevelTaskType::None, 0.3f, 2, 5}},
    };
    for (const Case& c : cases) {
        const BonusData& data = asset.GetTaskSettings(c.asked);
        EXPECT_EQ(data.taskType, c.expected.taskType) << ToString(c.asked);
        EXPECT_EQ(data.probability, c.expected.probability) << ToString(c.asked);
        EXPECT_EQ(data.minCount, c.expected.minCount) << ToString(c.asked);
        EXPECT_EQ(data.maxCount, c.expected.maxCount) << ToString(c.asked);
    }
}

TEST(BonusSettingsTest, ValidationKeepsCountsWithinOneToTenAndTheMostAtLeastTheFewest) {
    struct Case {
        int32_t minCount, maxCount;
        int32_t validMin, validMax;
    };
    // The fewest is limited to 1 to 10 first, then the most is limited and raised to at least the
    // fewest. So 7 and 3 become 7 and 7, and 12 and 3 become 10 and 10: the most follows the
    // limited 10, not the 12.
    const Case cases[] = {{0, 15, 1, 10},   {7, 3, 7, 7}, {-4, -2, 1, 1},
                          {11, 12, 10, 10}, {3, 5, 3, 5}, {12, 3, 10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minCount) + " " + std::to_string(c.maxCount));
        BonusData data{LevelTaskType::Cars, 1.7f, c.minCount, c.maxCount};
        data.Validate();
        EXPECT_EQ(data.minCount, c.validMin);
        EXPECT_EQ(data.maxCount, c.validMax);
        EXPECT_EQ(data.probability, 1.7f);  // not clamped

        // The asset checks its own counts and those of every override alike.
        BonusSettings asset;
        asset.minCount = c.minCount;
        asset.maxCount = c.maxCount;
        // The second override has different bad counts, which shows that validation goes past the
        // first entry.
        asset.settingsPerTaskType = {{LevelTaskType::Cars, 1, c.minCount, c.maxCount},
                                     {LevelTaskType::Boats, 1, 0, 15}};
        asset.Validate();
        EXPECT_EQ(asset.minCount, c.validMin);
        EXPECT_EQ(asset.maxCount, c.validMax);
        EXPECT_EQ(asset.settingsPerTaskType[0].minCount, c.validMin);
        EXPECT_EQ(asset.settingsPerTaskType[0].maxCount, c.validMax);
        EXPECT_EQ(asset.settingsPerTaskType[1].minCount, 1);
        EXPECT_EQ(asset.settingsPerTaskType[1].maxCount, 10);
    }
}

}  // namespace
