/*
 * Opens the shop inside a level by tapping the rage button with no charges left, then checks that
 * a purchase reaches the record, the HUD and the coin label. Each opening must show the coins of
 * that moment, with or without a monster in the level.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/monster/MonsterScene.h"
#include "game/ui/windows/UIIngameShop.h"

using namespace Marnivo;

namespace {

// A level's shop, opened by the rage button with no charge left.
struct IngameShopScene : testing_support::MonsterScene {
    IngameShopScene() {
        Build();
        // The label is attached after Build, because the shop object doesn't exist before.
        shop->coinsText =
            engine::GameObject::Create("Coins", shop->gameObject())->AddComponent<engine::Text>();
        // With a charge left the tap would use it instead of opening the shop.
        record->rageCount = 0;
    }
    void OpenShop() {
        hud->OnRageButtonClick();
        Run(kFrame);
    }
    const std::string& RageCounter() const { return CountLabel(hud->rageButton.get())->text; }
};

TEST(UIIngameShopTest, ABundleBoughtInALevelShowsOnTheHudAtOnce) {
    IngameShopScene scene;
    scene.record->coinCount = 1500;
    scene.OpenShop();
    EXPECT_EQ(scene.shop->coinsText->text, "1500");

    // The bundle costs 1000: 1500 coins become 500 and five charges are added.
    scene.shop->Buy5Rage();
    EXPECT_EQ(scene.record->rageCount, 5);
    EXPECT_EQ(scene.RageCounter(), "5");
    EXPECT_EQ(scene.shop->coinsText->text, "500");
    EXPECT_FALSE(scene.shop->IsActive());
    EXPECT_EQ(engine::Time::timeScale(), 1);  // back to the fight

    scene.record->coinCount = 800;  // collected since
    scene.record->rageCount = 0;
    scene.OpenShop();
    EXPECT_EQ(scene.shop->coinsText->text, "800");
}

TEST(UIIngameShopTest, WithoutAMonsterTheShopSaysSoAndStillShowsTheCurrency) {
    IngameShopScene scene;
    scene.record->coinCount = 700;
    engine::Destroy(scene.monsterObject);
    // The frame lets the destruction take effect before the shop looks for the monster.
    scene.Run(scene.kFrame);
    engine::LogCapture log;
    scene.shop->Show();
    scene.Run(scene.kFrame);
    EXPECT_TRUE(log.Contains("Player not set in UIIngameShop"));
    EXPECT_EQ(scene.shop->coinsText->text, "700");
}

}  // namespace
