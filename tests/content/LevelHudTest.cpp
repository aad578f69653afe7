/*
 * Builds the root object and then the level HUD in a fresh test world, and checks whether the
 * steering hint is active. The root comes first and gets a frame, because the saved record is
 * changed between the two builds.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/ContentLoader.h"
#include "content/LevelHud.h"
#include "content/RootObject.h"
#include "content/UiObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/PersistentDataManager.h"
#include "game/ui/hud/UIControlsTutor.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

TEST(LevelHudTest, TheSteeringHintShowsOnlyInTheFirstPlay) {
    ContentLoadResult loaded = LoadContent(VORGAN_CONTENT_DIR);
    ASSERT_TRUE(loaded.ok());
    const GameContent content = std::move(*loaded.content);
    for (const bool firstPlay : {true, false}) {
        SCOPED_TRACE(firstPlay ? "first play" : "later play");
        testing_support::TestWorld level;
        {
            engine::World::BuildScope scope(engine::World::Current());
            BuildRootObject(content);
        }
        level.Frame();
        // An unlocked second level (index 1) is what marks a later play here. It is set before the
        // HUD is built, so the hint finds it when it starts.
        if (!firstPlay) PersistentDataManager::Instance()->levelData[1].unlocked = true;
        engine::GameObject* canvas;
        {
            engine::World::BuildScope scope(engine::World::Current());
            canvas = UiObject("Canvas", nullptr);
            BuildLevelHud(canvas, UiObject("SafeArea", canvas));
        }
        level.Frame();
        // Passing true includes inactive objects; without it the hidden hint of the later play
        // would not be found.
        const auto* hint = canvas->GetComponentInChildren<UIControlsTutor>(true);
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->gameObject()->activeSelf(), firstPlay);
    }
}

}  // namespace
