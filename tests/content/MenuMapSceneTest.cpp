#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Scenes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/UIDriver.h"
#include "game/ui/windows/UILevelButtonWidget.h"
#include "game/ui/windows/UIMapScreen.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

bool Pressable(std::string_view path) {
    const auto found = engine::UIDriver::Find(path);
    EXPECT_EQ(found.size(), 1u) << path;
    return !found.empty() && !engine::UIDriver::WhyNotPressable(*found.front());
}

void Press(std::string_view path) {
    const auto found = engine::UIDriver::Find(path);
    ASSERT_EQ(found.size(), 1u) << path;
    const auto why = engine::UIDriver::Press(*found.front());
    EXPECT_FALSE(why) << path << ": " << *why;
}

TEST(MenuMapSceneTest, TheMapShowsItsLevelsAndItsWindowsCoverIt) {
    testing_support::TestWorld world;
    const auto content = std::make_shared<const GameContent>(testing_support::BundledContent());
    RegisterScenes(world.runtime.scenes(), content);
    engine::LogCapture log;
    world.runtime.scenes().LoadScene("MenuMap");
    world.Frame();  // the scene comes in at the end of the frame
    world.Frame();  // and starts in the next

    EXPECT_TRUE(log.Contains("Banner: on"));
    EXPECT_EQ(engine::FindObjectsOfType<UILevelButtonWidget>().size(), content->levels.size());
    EXPECT_EQ(engine::GameObject::Find("Level1")->GetComponent<UILevelButtonWidget>()->textId->text,
              "Level 1");
    EXPECT_TRUE(Pressable("Level1/ButtonPlay"));
    EXPECT_FALSE(Pressable("Level2/ButtonPlay"));  // under its lock
    EXPECT_TRUE(Pressable("Level2/Lock"));

    Press("Level1/ButtonPlay");
    EXPECT_FALSE(Pressable("Level1/ButtonPlay"));
    EXPECT_FALSE(Pressable("MonstersButton"));
    EXPECT_TRUE(Pressable("WindowPlay/ButtonNormal"));
    EXPECT_FALSE(Pressable("WindowPlay/ButtonHard1"));  // under its locker
    Press("WindowPlay/ButtonClose");
    EXPECT_TRUE(Pressable("Level1/ButtonPlay"));

    // The new-monster message leads to the monster screen.
    engine::FindObjectOfType<UIMapScreen>()->uiMessage->ShowMessage("New Monster Unlocked");
    Press("WindowMessage/ButtonMonsters");
    EXPECT_TRUE(Pressable("MonsterScreen/ButtonBack"));
}

}  // namespace
