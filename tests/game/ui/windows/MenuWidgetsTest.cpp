/*
 * Presses the map's cheat spot, cheat button and sound button as a player would, then compares
 * game state, labels, log and saved file. A last test wakes an image changer on an object without
 * an image and looks for its warning.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "game/core/GameManager.h"
#include "game/ui/windows/CheatModeEnabler.h"
#include "game/ui/windows/MenuMapWorld.h"
#include "game/ui/windows/UIImageChanger.h"

using namespace Marnivo;

namespace {

TEST(MenuWidgetsTest, TheCheatTurnsOnAtExactlyTheThresholdPressAndOnlyThen) {
    testing_support::MenuMapWorld map;
    engine::GameObject* cheatButton = map.Object("Map/CheatButton");
    EXPECT_FALSE(cheatButton->activeSelf());
    engine::LogCapture log;
    // Stops one press short of the threshold, so the single press after the loop is the one that
    // must turn the cheat on.
    for (int press = 1; press < CheatModeEnabler::kDefaultUnlockThreshold; ++press) {
        ASSERT_TRUE(map.Press("Map/CheatSpot"));
    }
    EXPECT_FALSE(GameManager::gm->cheatMode);
    EXPECT_FALSE(cheatButton->activeSelf());

    ASSERT_TRUE(map.Press("Map/CheatSpot"));
    EXPECT_TRUE(GameManager::gm->cheatMode);
    EXPECT_TRUE(cheatButton->activeSelf());
    // Presses past the threshold must not enable it again, which the single log entry shows.
    for (int press = 0; press < 3; ++press) ASSERT_TRUE(map.Press("Map/CheatSpot"));
    EXPECT_EQ(log.Count("Cheat Mode enabled"), 1);

    const int32_t coins = map.record().coinCount;
    ASSERT_TRUE(map.Press("Map/CheatButton"));
    EXPECT_EQ(map.record().coinCount, coins + 5000);
}

TEST(MenuWidgetsTest, TogglingSoundTwiceRestoresTheFlagAndTheLookAndSavesEachTime) {
    testing_support::MenuMapWorld map;
    // Looks the button up on each call, so the label is read as it stands after the latest press.
    auto label = [&] { return engine::UIDriver::LabelOf(*map.Control("Map/SoundButton")); };
    // Searches the saved text for the flag with the given value, so each toggle must have reached
    // the file and not just the record.
    auto saved = [&](bool muted) {
        return map.world.ownFolder.Read("state.json")
                   .find(std::string("\"soundMuted\":") + (muted ? "true" : "false")) != std::string::npos;
    };
    EXPECT_EQ(label(), "Sound off");  // each look shows what a press would do

    ASSERT_TRUE(map.Press("Map/SoundButton"));
    EXPECT_TRUE(map.record().soundMuted);
    EXPECT_TRUE(saved(true));
    EXPECT_EQ(label(), "Sound on");

    ASSERT_TRUE(map.Press("Map/SoundButton"));
    EXPECT_FALSE(map.record().soundMuted);
    EXPECT_TRUE(saved(false));
    EXPECT_EQ(label(), "Sound off");
}

TEST(MenuWidgetsTest, AnImageChangerWithoutAnImageSaysWhichPlaceItServes) {
    testing_support::TestWorld world;
    engine::LogCapture log;
    {
        engine::World::BuildScope scope(engine::World::Current());  // wakes once its place is set
        engine::GameObject::Create("Picture")->AddComponent<UIImageChanger>()->place = UIPlace::IcoShopRage2;
    }
    // The warning names the place, which works only because the place was set before the scope
    // closed.
    EXPECT_TRUE(log.Contains("No Image found for place IcoShopRage2"));
}

}  // namespace
