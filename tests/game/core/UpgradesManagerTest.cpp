/*
 * Checks that upgrade values are worked out from the stored levels at the moment of the call, so a
 * changed level counts without any refresh, and that a level outside its table still gives a
 * usable value.
 */
#include <gtest/gtest.h>

#include "support/RootObject.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

class UpgradesManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::MakeRootObject(testing_support::RootData{});
        world.Frame();
    }
    testing_support::TestWorld world;
};

TEST_F(UpgradesManagerTest, ValuesFollowTheStoredLevelAtOnce) {
    UpgradesManager& upgrades = *UpgradesManager::instance;
    PersistentVorganStats& stats = PersistentDataManager::Instance()->vorganStats;
    EXPECT_FLOAT_EQ(upgrades.SpeedValue(), 1.0f);
    EXPECT_FLOAT_EQ(upgrades.MagnetRadius(), 3.0f);
    stats.speedLevel = 1;
    EXPECT_FLOAT_EQ(upgrades.SpeedValue(), 1.2f);
    stats.magnetLevel = 2;  // radius and acceleration move together
    EXPECT_FLOAT_EQ(upgrades.MagnetRadius(), 5.0f);
    EXPECT_FLOAT_EQ(upgrades.MagnetAccelValue(), 30.0f);
}

TEST(HelperUpgradeStructTest, LevelsOutsideTheTableStayInside) {
    const HelperUpgradeStruct table{{10, 20, 30}, {5, 5}};
    // Levels are held to the ends of the table: 3 and 99 give the last value, -4 the first. An
    // empty table gives 0.
    const std::pair<int, float> cases[] = {{0, 10}, {2, 30}, {3, 30}, {99, 30}, {-4, 10}};
    for (auto [level, value] : cases) EXPECT_FLOAT_EQ(table.ValueAt(level), value) << level;
    EXPECT_FLOAT_EQ(HelperUpgradeStruct{}.ValueAt(1), 0.0f);
}

}  // namespace
