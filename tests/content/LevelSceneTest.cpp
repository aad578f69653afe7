/*
 * Loads the first level as a registered scene and checks that its windows fill the screen and
 * block the HUD under them. Two helpers look up objects and controls by path, and UIDriver tells
 * whether a control can be pressed and what covers it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIDriver.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

namespace {

// The path starts below the Canvas. A miss is recorded as a failure but null is still returned, so
// the caller asserts before using the object.
engine::GameObject* Object(const std::string& path) {
    engine::GameObject* object = engine::GameObject::Find("Canvas")->FindChild(path);
    EXPECT_NE(object, nullptr) << path;
    return object;
}

// The path must match exactly one control. With no match the result is null, and with several it
// is the first.
engine::Selectable* Control(const std::string& path) {
    const auto found = engine::UIDriver::Find(path);
    EXPECT_EQ(found.size(), 1u) << path;
    return found.empty() ? nullptr : found.front();
}

// The level's windows lie over the whole screen: their backdrops and frames are seen as such and keep
// fingers off the HUD beneath.
TEST(LevelSceneTest, TheLevelsWindowsCoverTheWholeScreen) {
    testing_support::TestWorld world;
    auto content = std::make_shared<const Marnivo::GameContent>(testing_support::BundledContent());
    Marnivo::RegisterScenes(world.runtime.scenes(), content);
    world.runtime.scenes().LoadScene(content->levels.front().name);
    world.Frame();
    world.Frame();

    const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())};
    for (const char* stretched : {"WindowWin/FrameWin", "WindowLose/FrameLose", "WindowPause/Background"}) {
        SCOPED_TRACE(stretched);
        engine::GameObject* object = Object(stretched);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetComponent<engine::RectTransform>()->screenRect(), screen);
    }

    engine::Selectable* rage = Control("HUD/RageButton");
    engine::Selectable* pause = Control("HUD/PauseButton");
    ASSERT_NE(rage, nullptr);
    ASSERT_NE(pause, nullptr);
    // nullopt means that nothing stops the press. Checking this before the pause shows that the
    // later refusal comes from the pause window.
    ASSERT_EQ(engine::UIDriver::WhyNotPressable(*rage), std::nullopt);
    ASSERT_EQ(engine::UIDriver::Press(*pause), std::nullopt);
    world.Frame();
    // The answer names the covering object by its full path, here the backdrop and not the window
    // itself.
    EXPECT_EQ(engine::UIDriver::WhyNotPressable(*rage), "covered by Canvas/WindowPause/Background");
}

}  // namespace
