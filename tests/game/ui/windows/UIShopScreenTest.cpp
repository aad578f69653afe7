/*
 * Buys rage bundles in the map's shop and follows each purchase through the record, the saved
 * file, the notice, the coin label and the analytics events. A purchase that goes through closes
 * the shop; one coin too few leads to the no-coins window, which leads back to the shop on its
 * second tab. When saving fails, coins and rage stay as they were and no event is sent. ShopScene
 * holds the steps the tests share.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MapScene.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/windows/UIShopScreen.h"
#include "game/ui/windows/UITabSelectorWidget.h"
#include "game/ui/windows/UITabsWidget.h"
#include "game/ui/windows/UIWindowNoCoins.h"

using namespace Marnivo;

namespace {

using testing_support::MapScene;

struct ShopScene : MapScene {
    UIShopScreen& shop() { return *map->windowShop; }
    // The frame after the press lets the newly shown window set up its tabs before a test reads
    // them.
    void OpenShop() {
        Press("ShopButton");
        world.Frame();
    }
    // Success and failure of a purchase are both reported in this one window, so the text tells
    // them apart.
    std::string Info() { return map->windowInfo->infoText->text; }
    // Replaces the save file by a folder, so that every save fails.
    void BreakSaving() {
        // The file is removed first because a folder cannot be created in its place while it
        // exists; the inner folder then keeps the new one from being removed as empty.
        std::filesystem::remove(world.dataFolder / "state.json");
        std::filesystem::create_directories(world.dataFolder / "state.json" / "in-the-way");
    }
};

TEST(UIShopScreenTest, ABundleCostsItsPriceExactlyAndSaysWhatItAdded) {
    struct Row {
        const char* button;
        int coins;
        int rageAdded;
        const char* event;
    };
    // Each price stands on its own and is not the count times a unit price: 1000 / 5 = 200 coins
    // per rage, 3900 / 20 = 195, 8000 / 50 = 160. Holding exactly the price must be enough.
    for (const Row row :
         {Row{"Buy5Rage", 1000, 5, "rad_spent_rage5"}, Row{"Buy20Rage", 3900, 20, "rad_spent_rage20"},
          Row{"Buy50Rage", 8000, 50, "rad_spent_rage50"}}) {
        SCOPED_TRACE(row.button);
        ShopScene scene;
        scene.record->coinCount = row.coins;
        // Read from the record so the test does not assume the starting stock.
        const int rage = scene.record->rageCount;
        scene.OpenShop();
        scene.Press(std::string("PanelRage/") + row.button);

        EXPECT_EQ(scene.record->coinCount, 0);
        EXPECT_EQ(scene.record->rageCount, rage + row.rageAdded);
        // The search needs both numbers side by side, which shows that the same save holds the
        // payment and the goods. It also relies on rageCount following coinCount directly in the
        // file.
        EXPECT_NE(
            scene.SavedFile().find(R"("coinCount":0,"rageCount":)" + std::to_string(rage + row.rageAdded)),
            std::string::npos);
        EXPECT_FALSE(scene.shop().IsActive());
        EXPECT_EQ(scene.Info(), "Added +" + std::to_string(row.rageAdded) + " rage");
        EXPECT_EQ(scene.map->gameCashText->text, "0");  // the map heard of the change
        EXPECT_EQ(scene.world.analytics->Count(row.event), 1);
        // The event carries no parameters; the bundle's size is told by its name alone.
        EXPECT_TRUE(scene.world.analytics->Last(row.event)->params.empty());
    }
}

TEST(UIShopScreenTest, OneCoinShortOpensTheNoCoinsWindowWhichLeadsToTheRadsTab) {
    ShopScene scene;
    scene.record->coinCount = 999;
    const int rage = scene.record->rageCount;
    // The 999 coins are only in memory at this point, so a save during the refused purchase would
    // change the file and be noticed.
    const std::string saved = scene.SavedFile();
    scene.OpenShop();
    scene.Press("PanelRage/Buy5Rage");

    EXPECT_EQ(scene.record->coinCount, 999);
    EXPECT_EQ(scene.record->rageCount, rage);
    EXPECT_EQ(scene.SavedFile(), saved);
    EXPECT_EQ(scene.world.analytics->Count("rad_spent_rage5"), 0);
    EXPECT_FALSE(scene.shop().IsActive());
    EXPECT_TRUE(scene.map->windowNoCoins->IsActive());
    // Time stands still while the no-coins window is open.
    EXPECT_EQ(engine::Time::timeScale(), 0);

    scene.Press("WindowNoCoins/ButtonShop");
    EXPECT_FALSE(scene.map->windowNoCoins->IsActive());
    ASSERT_TRUE(scene.shop().IsActive());
    // The tab choice is read only after a frame, once the reopened shop has had time to apply it.
    scene.world.Frame();
    const UITabSelectorWidget& bar = *scene.shop().tabSelector;
    EXPECT_FALSE(bar.tabs[0]->isOn());
    EXPECT_TRUE(bar.tabs[1]->isOn());
    EXPECT_FALSE(bar.tabPanels[0]->activeSelf());
    EXPECT_TRUE(bar.tabPanels[1]->activeSelf());
}

TEST(UIShopScreenTest, TheTabsDimWhatIsNotSelectedAndFollowATap) {
    ShopScene scene;
    scene.OpenShop();
    const UITabSelectorWidget& bar = *scene.shop().tabSelector;
    // The first tab is selected when the shop first opens.
    for (int selected : {0, 1}) {
        SCOPED_TRACE(selected);
        for (int tab = 0; tab < 2; ++tab) {
            SCOPED_TRACE(tab);
            const bool on = tab == selected;
            EXPECT_EQ(bar.tabs[tab]->isOn(), on);
            EXPECT_EQ(bar.tabPanels[tab]->activeSelf(), on);
            const auto* look = bar.tabs[tab]->GetComponent<UITabsWidget>();
            // The selected tab loses its background (alpha 0) and has a full label (alpha 1); the
            // other one keeps its background and gets a half-transparent label (0.5).
            EXPECT_EQ(look->backImg->color.a, on ? 0.0f : 1.0f);
            const auto* label = bar.tabs[tab]->gameObject()->FindChild("Text")->GetComponent<engine::Text>();
            EXPECT_EQ(label->color.a, on ? 1.0f : 0.5f);
        }
        scene.Press("WindowShop/Tabs/TabRads");
    }
}

TEST(UIShopScreenTest, ADoublePressBuysOnce) {
    ShopScene scene;
    // Enough for two bundles, so a second purchase would not fail for lack of coins and would
    // leave 0 instead of 1000.
    scene.record->coinCount = 2000;
    scene.OpenShop();
    // The handler is called directly because after the first purchase the button is gone along
    // with the shop. The handler itself must refuse while the shop is closed.
    scene.shop().Buy5Rage();
    scene.shop().Buy5Rage();  // the shop closed with the first
    EXPECT_EQ(scene.record->coinCount, 1000);
    EXPECT_EQ(scene.world.analytics->Count("rad_spent_rage5"), 1);
}

TEST(UIShopScreenTest, ABundleThatCannotBeSavedTakesNothing) {
    ShopScene scene;
    scene.record->coinCount = 1000;
    const int rage = scene.record->rageCount;
    scene.OpenShop();
    // Saving is broken only after the shop is open, so the purchase is what runs into it.
    scene.BreakSaving();
    engine::LogCapture log;
    scene.Press("PanelRage/Buy5Rage");

    EXPECT_EQ(scene.record->coinCount, 1000);
    EXPECT_EQ(scene.record->rageCount, rage);
    EXPECT_EQ(scene.Info(), "The purchase could not be saved");
    EXPECT_TRUE(log.Contains("Purchase not saved"));
    // The event waits for a successful save, so a purchase taken back is never counted as spent
    // coins.
    EXPECT_EQ(scene.world.analytics->Count("rad_spent_rage5"), 0);
}

}  // namespace
