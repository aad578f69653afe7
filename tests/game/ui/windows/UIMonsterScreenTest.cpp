/*
 * Checks how the monster screen turns the record into button states and how a press changes the
 * record. The shared fixture gives one monster of each kind: 0 selected, 1 unlocked but not
 * selected, 2 locked. Presses then either move the selection and save it, or are refused with a
 * log line. The last test builds a screen by hand with more buttons than monsters.
 */
#include <gtest/gtest.h>

#include <string>

#include "MapScene.h"
#include "content/UiObject.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/ui/windows/UIMonsterScreen.h"

using namespace Marnivo;

namespace {

// The map's monster screen, opened from its button; the bundled roster has three monsters.
struct MonsterScreen : testing_support::MapScene {
    // The flag is set before the press because the screen reads the locks when it shows. The frame
    // lets the opened screen set itself up before the tests look at its buttons.
    MonsterScreen() {
        record->persistentMonsterData[1].unlocked = true;
        Press("MonstersButton");
        world.Frame();
        screen = engine::FindObjectOfType<UIMonsterScreen>();
    }
    engine::Button& Button(int i) { return *screen->buttons[i]; }
    // Selection is recognised by scale alone: 6 percent wider and 8 percent taller.
    bool Enlarged(int i) { return Button(i).transform()->localScale() == engine::Vector3{1.06f, 1.08f, 1}; }
    bool LockShown(int i) { return Button(i).gameObject()->FindChild("ImageLock")->activeSelf(); }

    // Members are initialised before the constructor's body runs, so the log is already capturing
    // when the press opens the screen.
    engine::LogCapture log;  // from before the screen first shows
    UIMonsterScreen* screen = nullptr;
};

TEST(UIMonsterScreenTest, TheSelectedMonsterIsEnlargedAndLocksFollowTheStoredFlags) {
    MonsterScreen scene;
    ASSERT_NE(scene.screen, nullptr);
    EXPECT_FALSE(scene.log.Contains("Monster count not equal to button count"));
    EXPECT_TRUE(scene.Enlarged(0));
    // The selected monster's button is switched off, so it cannot be chosen again.
    EXPECT_FALSE(scene.Pressable("Monster0"));
    EXPECT_FALSE(scene.Enlarged(1));
    EXPECT_TRUE(scene.Pressable("Monster1"));
    EXPECT_FALSE(scene.LockShown(0));
    EXPECT_FALSE(scene.LockShown(1));
    EXPECT_TRUE(scene.LockShown(2));
}

// The selection moves from 0 to 1, so both buttons must change: the new one grows and is switched
// off, the old one shrinks and can be pressed again.
TEST(UIMonsterScreenTest, PressingAnUnlockedMonsterSelectsAndSavesIt) {
    MonsterScreen scene;
    scene.Press("Monster1");
    EXPECT_EQ(scene.record->selectedMonster, 1);
    EXPECT_NE(scene.SavedFile().find("\"selectedMonster\":1"), std::string::npos);
    EXPECT_TRUE(scene.Enlarged(1));
    EXPECT_FALSE(scene.Button(1).interactable);
    EXPECT_FALSE(scene.Enlarged(0));
    EXPECT_TRUE(scene.Button(0).interactable);
}

TEST(UIMonsterScreenTest, PressingALockedMonsterKeepsTheSelection) {
    MonsterScreen scene;
    // A locked monster's button still takes the press; the refusal happens behind it and leaves
    // the selection at 0.
    scene.Press("Monster2");
    EXPECT_TRUE(scene.log.Contains("Monster 2 not yet unlocked"));
    EXPECT_EQ(scene.record->selectedMonster, 0);
    EXPECT_TRUE(scene.Enlarged(0));
    EXPECT_TRUE(scene.LockShown(2));
}

TEST(UIMonsterScreenTest, AButtonWithoutAMonsterKeepsItsLock) {
    testing_support::MapScene scene;
    engine::LogCapture log;
    UIMonsterScreen* screen = nullptr;
    {
        engine::World::BuildScope build(engine::World::Current());
        engine::GameObject* object = UiObject("SpareMonsterScreen", nullptr);
        // The component is added before its buttons exist, so it must not read the list until this
        // block has filled it.
        screen = object->AddComponent<UIMonsterScreen>();
        for (int i = 0; i < 4; ++i) {
            engine::Button* button = UiButton(("Spare" + std::to_string(i)).c_str(), object, "");
            UiObject("ImageLock", button->gameObject());
            screen->buttons.push_back(button);
        }
        // Button 3 has no monster in a roster of three. Its lock is hidden by hand, so if the
        // screen treated it as locked the lock would come back.
        screen->buttons[3]->gameObject()->FindChild("ImageLock")->SetActive(false);
    }
    scene.world.Frame();
    // The mismatch is only logged. The buttons that do have a monster are still set up: 0 is
    // unlocked and enlarged, 2 keeps its lock.
    EXPECT_TRUE(log.Contains("Monster count not equal to button count"));
    EXPECT_FALSE(screen->buttons[3]->gameObject()->FindChild("ImageLock")->activeSelf());
    EXPECT_TRUE(screen->buttons[2]->gameObject()->FindChild("ImageLock")->activeSelf());
    EXPECT_FALSE(screen->buttons[0]->gameObject()->FindChild("ImageLock")->activeSelf());
    EXPECT_TRUE(screen->buttons[0]->transform()->localScale() == (engine::Vector3{1.06f, 1.08f, 1}));
}

}  // namespace
