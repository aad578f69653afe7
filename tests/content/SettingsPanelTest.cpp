/*
 * Opens the settings panel from the map scene, switches the control scheme with its buttons, and
 * checks that the record and the saved file follow. The buttons are clicked directly through their
 * components, so these clicks do not test whether something covers them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/ContentLoader.h"
#include "content/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/core/PersistentDataManager.h"
#include "game/ui/windows/UIChangeControls.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

// Moves the loaded records into a shared const object, the form in which RegisterScenes takes the
// content.
std::shared_ptr<const GameContent> BundledContent() {
    ContentLoadResult loaded = LoadContent(VORGAN_CONTENT_DIR);
    EXPECT_TRUE(loaded.ok());
    return std::make_shared<const GameContent>(std::move(*loaded.content));
}

engine::Button& ButtonNamed(std::string_view name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->GetComponent<engine::Button>();
}

TEST(SettingsPanelTest, TheMapsSettingsChooseTheControlSchemeAndSaveIt) {
    testing_support::TestWorld world;
    const auto content = BundledContent();
    RegisterScenes(world.runtime.scenes(), content);
    world.runtime.scenes().LoadScene("MenuMap");
    world.Frame();
    engine::GameObject* map = engine::GameObject::Find("MapScreen");
    ASSERT_NE(map, nullptr);
    // The panel starts hidden, so it is reached through its parent, the map screen.
    engine::GameObject* panel = map->FindChild("Settings");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());

    ButtonNamed("SettingsButton").Click();
    world.Frame();
    ASSERT_TRUE(panel->activeSelf());
    PersistentDataManager* record = PersistentDataManager::Instance();
    const auto* selector = panel->GetComponentInChildren<UIChangeControls>();
    ASSERT_NE(selector, nullptr);
    // The button of the scheme in use cannot be pressed, and that is how the selector marks the
    // choice. A new record therefore starts with swiping.
    EXPECT_FALSE(selector->swipeBtn->interactable);  // a new player's scheme, shown selected

    ButtonNamed("ScreenButtonsButton").Click();
    EXPECT_EQ(record->controls, Controls::ScreenButtons);
    // The file is read right after the click, with no frame between, so the choice must be saved
    // at once. It is stored as a number, 2 for ScreenButtons.
    EXPECT_NE(world.ownFolder.Read("state.json").find("\"controls\":2"), std::string::npos);
    EXPECT_FALSE(selector->screenBtn->interactable);
    ButtonNamed("BothButton").Click();
    EXPECT_EQ(record->controls, Controls::Both);

    ButtonNamed("CloseButton").Click();
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
