/*
 * Runs a frame with a fresh object in each of four level modes and checks through a Ref that only
 * free mode removes it.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "game/city/FreeModeHider.h"
#include "game/core/LevelDataClass.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

TEST(FreeModeHiderTest, OnlyFreePlayRemovesTheObject) {
    testing_support::TestWorld world;
    struct Case {
        LevelModeEnum mode;
        bool kept;
    };
    const Case cases[] = {{LevelModeEnum::free, false},
                          {LevelModeEnum::normal, true},
                          {LevelModeEnum::hard1, true},
                          {LevelModeEnum::hard2, true}};
    for (const Case& c : cases) {
        // The mode is static and outlives each pass, so it is set anew before the object that
        // depends on it is made.
        LevelDataClass::levelMode = c.mode;
        engine::GameObject* sign = engine::GameObject::Create("TaskSign");
        sign->AddComponent<FreeModeHider>();
        engine::Ref<engine::GameObject> ref(sign);
        world.Frame();
        EXPECT_EQ(static_cast<bool>(ref), c.kept) << ToString(c.mode);
    }
}

}  // namespace
