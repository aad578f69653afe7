/*
 * Buys upgrades through the map's upgrade window and checks what each purchase leaves in the save
 * record, the saved file, the analytics events and the row texts. UpgradeScene builds the map and
 * borrows the shared upgrade tables, which the tests fill with their own prices and values. Coins,
 * prices and levels are set before Open, since opening draws the rows from them. When a test
 * changes the record by hand after that, it calls UpdateCash before it reads the rows or the map's
 * mark again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MapScene.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/core/UpgradesManager.h"
#include "game/ui/windows/UIExclamationWidget.h"
#include "game/ui/windows/UIUpgradeScreen.h"
#include "game/ui/windows/UIWindowNoCoins.h"
#include "game/ui/windows/UpgradeRows.h"

using namespace Marnivo;

namespace {

// The map's upgrade window, open, with tables each test sets for itself.
struct UpgradeScene : testing_support::MapScene {
    UpgradeScene() {
        // The MapScene base is constructed first, so the shared instance exists by now. The
        // pointer borrows it and must not outlive the scene.
        tables = UpgradesManager::instance.get();
        // Values come first, prices second. Level 0 has a value too, so three prices go with four
        // values, and the highest level is the number of prices, 3.
        tables->timerUpgrade = {{0, 10, 20, 30}, {100, 200, 300}};
    }
    // The frame after the press lets the window finish opening before a test reads its rows.
    void Open() {
        Press("UpgradeButton");
        world.Frame();
    }
    // Finds a row by its object name under the window. The rows exist while the window is still
    // closed, so a test may set one up before Open. The name must be that of an existing row and
    // Row the component type it carries.
    template <class Row>
    Row& RowOf(const char* name) {
        return *map->windowUpgrade->gameObject()
                    ->FindChild(std::string("UpgradeList/Rows/") + name)
                    ->GetComponent<Row>();
    }
    void Buy(const char* row) { Press(std::string(row) + "/BuyButton"); }

    UpgradesManager* tables = nullptr;
};

TEST(UIBuyUpgradeWidgetTest, ARowCountsUpToItsHighestLevelAndThenHasNothingToSell) {
    UpgradeScene scene;
    scene.record->coinCount = 600;  // exactly the three prices
    scene.Open();
    EXPECT_EQ(engine::Time::timeScale(), 1);  // the game runs on behind this window
    auto& row = scene.RowOf<UpgradeTimer>("UpgradeTimer");
    EXPECT_EQ(row.levelText->text, "Level: 0/3");
    EXPECT_EQ(row.progressImage->fillAmount(), 0);
    EXPECT_EQ(row.priceText->text, "100");
    EXPECT_TRUE(scene.map->displayUpgradeExclamation);

    // The coins run 600, 500, 300, 0, as the level before each purchase picks the price: 100, then
    // 200, then 300. Record, file and cash label are compared after every step, so a purchase that
    // is saved or shown late fails here.
    for (int bought = 1; bought <= 3; ++bought) {
        SCOPED_TRACE(bought);
        scene.Buy("UpgradeTimer");
        EXPECT_EQ(scene.record->vorganStats.timerLevel, bought);
        EXPECT_NE(scene.SavedFile().find(R"("timerLevel":)" + std::to_string(bought)), std::string::npos);
        EXPECT_EQ(scene.map->gameCashText->text, std::to_string(scene.record->coinCount));
    }
    EXPECT_EQ(scene.record->coinCount, 0);
    EXPECT_EQ(scene.world.analytics->Count("rad_spent_upgrade_timer"), 3);
    EXPECT_EQ(row.levelText->text, "Level: 3/3");
    EXPECT_EQ(row.progressImage->fillAmount(), 1);
    EXPECT_TRUE(row.upgradeComplete);
    EXPECT_FALSE(row.buyButton->gameObject()->activeSelf());

    // With every other row complete or out of reach, nothing is marked as affordable any more.
    scene.record->coinCount = 1'000'000;
    // The levels are written straight into the record, past the buy button, so UpdateCash has to
    // run before the mark is worked out again.
    scene.record->vorganStats = {99, 99, 99, 99, 99, 99, 99};
    scene.map->UpdateCash();
    EXPECT_FALSE(scene.map->displayUpgradeExclamation);
    EXPECT_FALSE(scene.map->upgradeExclamation->gameObject()->activeSelf());
}

TEST(UIBuyUpgradeWidgetTest, TheMapMarksAnAffordableUpgradeWhileTheWindowIsClosed) {
    for (const int coins : {99, 100}) {  // the cheapest row, the timer, costs 100
        SCOPED_TRACE(coins);
        UpgradeScene scene;
        scene.record->coinCount = coins;
        // The coins were set after the scene's first build, so the map is built anew to take them
        // in. The window stays closed, which shows that the mark doesn't depend on opening it.
        scene.Rebuild();
        EXPECT_FALSE(scene.map->windowUpgrade->IsActive());
        EXPECT_EQ(scene.map->displayUpgradeExclamation, coins == 100);
        EXPECT_EQ(scene.map->upgradeExclamation->gameObject()->activeSelf(), coins == 100);
    }
}

TEST(UIBuyUpgradeWidgetTest, OneCoinShortOpensTheNoCoinsWindowAndChangesNothing) {
    UpgradeScene scene;
    scene.tables->timerUpgrade.priceArray = {1000};
    scene.record->coinCount = 999;
    scene.Open();
    // Taken before the press, so that the comparison below shows that a refused purchase leaves
    // the file's content as it was.
    const std::string saved = scene.SavedFile();
    scene.Buy("UpgradeTimer");
    EXPECT_TRUE(scene.map->windowNoCoins->IsActive());
    EXPECT_EQ(scene.record->coinCount, 999);
    EXPECT_EQ(scene.record->vorganStats.timerLevel, 0);
    EXPECT_EQ(scene.SavedFile(), saved);
    EXPECT_EQ(scene.world.analytics->Count("rad_spent_upgrade_timer"), 0);
}

TEST(UIBuyUpgradeWidgetTest, EachRowRaisesItsOwnLevelAndSendsItsOwnEvent) {
    struct Row {
        const char* name;
        int32_t PersistentVorganStats::*level;
        HelperUpgradeStruct UpgradeTables::*table;
        const char* event;
    };
    // Pointers to members let one loop check each row against its own level, price table and
    // event. A row wired to another row's level or event fails under its own name.
    const Row rows[] = {
        {"UpgradeFirebreath", &PersistentVorganStats::firebreathLevel, &UpgradeTables::firebreathUpgrade,
         "rad_spent_upgrade_firebreath"},
        {"UpgradeHp", &PersistentVorganStats::hpLevel, &UpgradeTables::hpUpgrade, "rad_spent_upgrade_maxhp"},
        {"UpgradeHpRefill", &PersistentVorganStats::hpRefillLevel, &UpgradeTables::hpRefillUpgrade,
         "rad_spent_upgrade_hprefill"},
        {"UpgradeMagnet", &PersistentVorganStats::magnetLevel, &UpgradeTables::magnetUpgrade,
         "rad_spent_upgrade_magnet"},
        {"UpgradeRage", &PersistentVorganStats::rageLevel, &UpgradeTables::rageUpgrade,
         "rad_spent_upgrade_rage"},
        {"UpgradeSpeed", &PersistentVorganStats::speedLevel, &UpgradeTables::speedUpgrade,
         "rad_spent_upgrade_speed"},
        {"UpgradeTimer", &PersistentVorganStats::timerLevel, &UpgradeTables::timerUpgrade,
         "rad_spent_upgrade_timer"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        UpgradeScene scene;
        (scene.tables->*row.table).priceArray = {70, 80};
        // 100 coins pay the first price of 70 and leave 30, which is less than the second price of
        // 80.
        scene.record->coinCount = 100;
        scene.Open();
        scene.Buy(row.name);
        EXPECT_EQ(scene.record->coinCount, 30);
        EXPECT_EQ(scene.record->vorganStats.*row.level, 1);
        EXPECT_EQ(scene.world.analytics->Count(row.event), 1);
        EXPECT_EQ(scene.world.analytics->Names().back(), row.event);
    }
}

TEST(UIBuyUpgradeWidgetTest, ARageLevelAlsoGivesAFireBreathLevel) {
    UpgradeScene scene;
    scene.tables->rageUpgrade.priceArray = {50};
    // At 500 a level, fire breath is out of reach of the 50 coins, so its level 1 can come only
    // from the rage purchase.
    scene.tables->firebreathUpgrade.priceArray = {500, 500};
    scene.record->coinCount = 50;
    scene.Open();
    scene.Buy("UpgradeRage");
    EXPECT_EQ(scene.record->vorganStats.rageLevel, 1);
    EXPECT_EQ(scene.record->vorganStats.firebreathLevel, 1);
    EXPECT_EQ(scene.RowOf<UpgradeFirebreath>("UpgradeFirebreath").levelText->text, "Level: 1/2");
    // Beyond its own price list the fire-breath row shows its highest level, complete.
    scene.record->vorganStats.firebreathLevel = 5;
    scene.map->UpdateCash();
    auto& firebreath = scene.RowOf<UpgradeFirebreath>("UpgradeFirebreath");
    EXPECT_EQ(firebreath.levelText->text, "Level: 2/2");
    EXPECT_FALSE(firebreath.buyButton->gameObject()->activeSelf());
}

TEST(UIBuyUpgradeWidgetTest, ValueRowsShowTheValueAndTheNextGain) {
    UpgradeScene scene;
    auto& magnet = scene.RowOf<UpgradeMagnet>("UpgradeMagnet");
    magnet.valueStart = 10;
    magnet.valueMax = 20;
    magnet.valueDesc = "m";
    // Four prices split the span from 10 to 20 into steps of 2.5. Level 1 therefore shows 10 + 2.5
    // = 12.5, with 2.5 as the next gain.
    scene.tables->magnetUpgrade.priceArray = {1, 1, 1, 1};
    scene.record->vorganStats.magnetLevel = 1;
    // This row reads its value from the table by level: level 1 gives 150, and the gain is 225.5 -
    // 150 = 75.5. There is one price more than there are values, which lets the level run past the
    // value table below.
    scene.tables->hpUpgrade = {{100, 150, 225.5f}, {10, 10, 10, 10}};
    scene.record->vorganStats.hpLevel = 1;
    scene.Open();
    EXPECT_EQ(magnet.valueText->text, "12.5 m");
    EXPECT_EQ(magnet.valueAddText->text, "+ 2.5 m");

    auto& hp = scene.RowOf<UpgradeHp>("UpgradeHp");
    EXPECT_EQ(hp.valueText->text, "150 HP");
    EXPECT_EQ(hp.valueAddText->text, "+ 75.5 HP");
    // At the last value entry the gain text stays as it was.
    scene.record->vorganStats.hpLevel = 2;
    scene.map->UpdateCash();
    EXPECT_EQ(hp.valueText->text, "225.5 HP");
    EXPECT_EQ(hp.valueAddText->text, "+ 75.5 HP");
    // Past the value table (more prices than values) the last value stands.
    scene.record->vorganStats.hpLevel = 4;
    scene.map->UpdateCash();
    EXPECT_EQ(hp.valueText->text, "225.5 HP");
}

TEST(UIBuyUpgradeWidgetTest, ARowWithoutPricesShowsAsComplete) {
    UpgradeScene scene;
    scene.tables->speedUpgrade.priceArray.clear();
    scene.record->coinCount = 1000;
    // Capturing starts before Open because the rows are first drawn there. Level 0 of 0 has no
    // quotient, yet the bar must come out full and no NaN may reach the log.
    engine::LogCapture log;
    scene.Open();
    auto& speed = scene.RowOf<UpgradeSpeed>("UpgradeSpeed");
    EXPECT_EQ(speed.levelText->text, "Level: 0/0");
    EXPECT_EQ(speed.progressImage->fillAmount(), 1);
    EXPECT_TRUE(speed.upgradeComplete);
    EXPECT_FALSE(speed.buyButton->gameObject()->activeSelf());
    EXPECT_EQ(speed.valueAddText->text, "+ 0 %");
    EXPECT_EQ(log.Count("NaN"), 0);
    speed.ApplyUpgrade();  // nothing to buy: it only saves
    EXPECT_EQ(scene.record->coinCount, 1000);
    EXPECT_EQ(scene.record->vorganStats.speedLevel, 0);
}

TEST(UIBuyUpgradeWidgetTest, AnUpgradeThatCannotBeSavedTakesNothing) {
    UpgradeScene scene;
    scene.record->coinCount = 100;
    scene.Open();
    std::filesystem::remove(scene.world.dataFolder / "state.json");
    // A directory that isn't empty now stands where the save file belongs, so writing the file
    // fails. Coins, level and event must then be as they were before the press.
    std::filesystem::create_directories(scene.world.dataFolder / "state.json" / "in-the-way");
    engine::LogCapture log;
    scene.Buy("UpgradeTimer");
    EXPECT_EQ(scene.record->coinCount, 100);
    EXPECT_EQ(scene.record->vorganStats.timerLevel, 0);
    EXPECT_EQ(scene.world.analytics->Count("rad_spent_upgrade_timer"), 0);
    EXPECT_EQ(scene.map->windowInfo->infoText->text, "The purchase could not be saved");
    EXPECT_EQ(scene.RowOf<UpgradeTimer>("UpgradeTimer").levelText->text, "Level: 0/3");
    EXPECT_FALSE(scene.map->windowUpgrade->IsActive());  // so that the notice is seen
    scene.Press("WindowInfo/ButtonClose");
}

}  // namespace
