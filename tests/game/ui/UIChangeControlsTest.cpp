/*
 * Covers the panel on which the player picks a control scheme, where option 0 is Both, 1 is Swipe
 * and 2 is ScreenButtons. A choice goes through OnSelect and is then looked for in three places:
 * the record in memory, the saved state file and the look of the three buttons. The fixture stores
 * Both and builds the panel but leaves the panel's first frame to each test, so a test can still
 * change the stored scheme before it is shown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/windows/UIChangeControls.h"
#include "support/RootObject.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

class UIChangeControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::MakeRootObject({});
        world.Frame();
        record = PersistentDataManager::Instance();
        // Set before the panel exists, so the starting selection is the same in each test unless
        // the test changes it.
        record->controls = Controls::Both;
        engine::World::BuildScope scope(engine::World::Current());
        engine::GameObject* panel = engine::GameObject::Create("Controls");
        selector = panel->AddComponent<UIChangeControls>();
        selector->swipeBtn = engine::GameObject::Create("Swipe", panel)->AddComponent<engine::Button>();
        selector->screenBtn = engine::GameObject::Create("Screen", panel)->AddComponent<engine::Button>();
        selector->bothBtn = engine::GameObject::Create("Both", panel)->AddComponent<engine::Button>();
    }

    std::filesystem::path StateFile() const { return world.dataFolder / "state.json"; }
    // Reads the whole file at once; a missing file gives an empty string, which makes the search
    // for the saved value fail instead of throwing.
    std::string SavedText() const {
        std::ifstream in(StateFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The selected button: the only one not interactable, and larger.
    static bool Selected(const engine::Button& button) {
        return !button.interactable && button.transform()->localScale() == engine::Vector3{1.1f, 1.1f, 1};
    }
    // The exact opposite of Selected on both counts, so a button with only one of the two signs
    // satisfies neither check.
    static bool Plain(const engine::Button& button) {
        return button.interactable && button.transform()->localScale() == engine::Vector3{1, 1, 1};
    }

    testing_support::TestWorld world;
    PersistentDataManager* record = nullptr;
    UIChangeControls* selector = nullptr;
};

TEST_F(UIChangeControlsTest, TheSavedSchemeIsShownSelectedFromTheStart) {
    world.Frame();
    EXPECT_TRUE(Selected(*selector->bothBtn));
    EXPECT_TRUE(Plain(*selector->swipeBtn));
    EXPECT_TRUE(Plain(*selector->screenBtn));
}

TEST_F(UIChangeControlsTest, EachChoiceIsSavedAtOnceAndShownSelected) {
    world.Frame();
    struct Case {
        // The number passed to OnSelect, and also the number expected in the saved text, for
        // example "controls":2 for ScreenButtons.
        int option;
        Controls scheme;
        engine::Button* selected;
    };
    // The last row chooses what is already chosen: saved again all the same.
    const Case cases[] = {{1, Controls::Swipe, selector->swipeBtn.get()},
                          {2, Controls::ScreenButtons, selector->screenBtn.get()},
                          {0, Controls::Both, selector->bothBtn.get()},
                          {0, Controls::Both, selector->bothBtn.get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // Any earlier save is removed first, so the text found below must have been written by
        // this very call. This is what proves that the repeated last choice is saved again.
        std::filesystem::remove(StateFile());
        selector->OnSelect(c.option);
        EXPECT_EQ(record->controls, c.scheme);
        EXPECT_NE(SavedText().find("\"controls\":" + std::to_string(c.option)), std::string::npos);
        // All three buttons are checked after every choice, since the previously selected one must
        // also return to its plain look.
        for (engine::Button* button :
             {selector->swipeBtn.get(), selector->screenBtn.get(), selector->bothBtn.get()})
            EXPECT_TRUE(button == c.selected ? Selected(*button) : Plain(*button)) << button->name();
    }
}

TEST_F(UIChangeControlsTest, AnOptionOutsideTheSchemesIsRefusedUnsaved) {
    world.Frame();
    std::filesystem::remove(StateFile());
    // The values just below and just above the valid range 0 to 2.
    for (int option : {-1, 3}) {
        SCOPED_TRACE(option);
        engine::LogCapture log;
        selector->OnSelect(option);
        EXPECT_TRUE(log.Contains("Wrong controls option"));
        EXPECT_EQ(record->controls, Controls::Both);
        // The file was deleted before the loop, so its absence shows that the refused option did
        // not trigger a save.
        EXPECT_FALSE(std::filesystem::exists(StateFile()));
        EXPECT_TRUE(Selected(*selector->bothBtn));
    }
}

TEST_F(UIChangeControlsTest, AnUnknownStoredSchemeSelectsNothingAndLeavesTheButtonsAsTheyAre) {
    // No scheme has the value 7. It is stored before the panel's first frame, so the buttons are
    // still as they were created when the panel reads it.
    record->controls = static_cast<Controls>(7);
    engine::LogCapture log;
    world.Frame();
    EXPECT_TRUE(log.Contains("Unknown controls value"));
    for (engine::Button* button :
         {selector->swipeBtn.get(), selector->screenBtn.get(), selector->bothBtn.get()})
        EXPECT_TRUE(Plain(*button)) << button->name();

    selector->OnSelect(2);  // a valid choice puts it right
    EXPECT_TRUE(Selected(*selector->screenBtn));
}

}  // namespace
