/*
 * Builds the root object and the level HUD, then buys rage in the shop by pressing its buttons
 * through UIDriver. The first purchase goes through, the second finds too few coins, and the
 * window it opens leads back to the shop on another tab. The saved record is read directly to
 * follow coins and rage.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/ContentLoader.h"
#include "content/LevelHud.h"
#include "content/RootObject.h"
#include "content/UiObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIDriver.h"
#include "game/core/PersistentDataManager.h"
#include "game/ui/hud/UIInfoLabel.h"
#include "game/ui/hud/UIIngameController.h"
#include "game/ui/windows/UIIngameShop.h"
#include "game/ui/windows/UIWindowNoCoins.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

// The level HUD's shop as the content builds it, tapped as a finger would.
TEST(LevelShopTest, TheShopSellsRageAndLeadsToTheRadsTabWhenTheCurrencyIsShort) {
    ContentLoadResult loaded = LoadContent(VORGAN_CONTENT_DIR);
    ASSERT_TRUE(loaded.ok());
    const GameContent content = std::move(*loaded.content);
    testing_support::TestWorld level;
    {
        engine::World::BuildScope scope(engine::World::Current());
        BuildRootObject(content);
    }
    level.Frame();
    UIIngameController* hud;
    {
        engine::World::BuildScope scope(engine::World::Current());
        engine::GameObject* canvas = UiObject("Canvas", nullptr);
        hud = BuildLevelHud(canvas, UiObject("SafeArea", canvas));
    }
    level.Frame();
    PersistentDataManager& record = *PersistentDataManager::Instance();
    // Presses the one control at the path and runs a frame so that the result can be seen. A
    // failed ASSERT leaves only this lambda, not the test. The reason is dereferenced only when
    // there is one, since the message is built on failure alone.
    const auto press = [&level](const char* path) {
        const auto found = engine::UIDriver::Find(path);
        ASSERT_EQ(found.size(), 1u) << path;
        const auto why = engine::UIDriver::Press(*found.front());
        EXPECT_FALSE(why) << path << ": " << *why;
        level.Frame();
    };
    UIIngameShop& shop = *hud->uiShop;

    // The amount covers one purchase but not two: the pack costs 1000, so 1500 becomes 500.
    record.coinCount = 1500;
    record.rageCount = 0;
    shop.Show();
    level.Frame();
    EXPECT_EQ(shop.coinsText->text, "1500");
    press("WindowShop/PanelRage/Buy5Rage");
    EXPECT_EQ(record.rageCount, 5);
    EXPECT_EQ(record.coinCount, 500);
    EXPECT_EQ(hud->windowInfo->infoText->text, "Added +5 rage");
    hud->windowInfo->Hide();

    shop.Show();
    press("WindowShop/PanelRage/Buy5Rage");
    // A refused purchase must leave the coins as they were.
    EXPECT_EQ(record.coinCount, 500);
    ASSERT_TRUE(shop.windowNoCoins->IsActive());
    press("WindowNoCoins/ButtonShop");
    // The button of the no-coins window reopens the shop, with the rads panel shown in place of
    // the rage panel.
    EXPECT_TRUE(shop.IsActive());
    EXPECT_TRUE(shop.gameObject()->FindChild("PanelRads")->activeSelf());
    EXPECT_FALSE(shop.gameObject()->FindChild("PanelRage")->activeSelf());
}

}  // namespace
