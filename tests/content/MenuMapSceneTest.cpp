/*
 * Opens the map scene through the shared MapScene fixture and checks which controls can be pressed
 * as windows open and close. What is locked or covered must refuse the press, and closing the play
 * window must free the map again.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/ui/hud/UIMessage.h"
#include "game/ui/windows/MapScene.h"  // the map scene fixture of the game tests
#include "game/ui/windows/UILevelButtonWidget.h"
#include "game/ui/windows/UIMapScreen.h"

using namespace Marnivo;

namespace {

TEST(MenuMapSceneTest, TheMapShowsItsLevelsAndItsWindowsCoverIt) {
    // The capture is created before the scene so that it catches the banner line logged while the
    // scene starts.
    engine::LogCapture log;
    testing_support::MapScene scene;

    EXPECT_TRUE(log.Contains("Banner: on"));
    // The map must have one level button for each level in the content.
    EXPECT_EQ(engine::FindObjectsOfType<UILevelButtonWidget>().size(),
              testing_support::BundledContent().levels.size());
    EXPECT_EQ(scene.Level(1).textId->text, "Level 1");
    EXPECT_TRUE(scene.Pressable("Level1/ButtonPlay"));
    EXPECT_FALSE(scene.Pressable("Level2/ButtonPlay"));  // under its lock
    EXPECT_TRUE(scene.Pressable("Level2/Lock"));

    scene.Press("Level1/ButtonPlay");
    // The open play window blocks both the level button that opened it and the map's other
    // buttons.
    EXPECT_FALSE(scene.Pressable("Level1/ButtonPlay"));
    EXPECT_FALSE(scene.Pressable("MonstersButton"));
    EXPECT_TRUE(scene.Pressable("WindowPlay/ButtonNormal"));
    EXPECT_FALSE(scene.Pressable("WindowPlay/ButtonHard1"));  // under its locker
    scene.Press("WindowPlay/ButtonClose");
    EXPECT_TRUE(scene.Pressable("Level1/ButtonPlay"));

    // The new-monster message leads to the monster screen.
    scene.map->uiMessage->ShowMessage("New Monster Unlocked");
    scene.Press("WindowMessage/ButtonMonsters");
    EXPECT_TRUE(scene.Pressable("MonsterScreen/ButtonBack"));
}

}  // namespace
