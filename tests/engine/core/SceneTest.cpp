/*
 * Registers two small scenes and checks when a requested switch takes effect, what survives it and
 * who is told. LoadScene and LoadSceneAsync only ask for the switch; world.Frame() or world.Run()
 * carries it out, after which entered lists the scenes in the order they were loaded. The last
 * test covers statics that have to be reset between runtimes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

int staticCounter = 0;
// Registers its function during static initialisation, so each new runtime can put the counter
// back to 0.
StaticReset resetCounter([] { staticCounter = 0; });

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& scenes = world.runtime.scenes();
        scenes.Register("A", [] { GameObject::Create("inA"); });
        scenes.Register(
            "B", [] { GameObject::Create("inB"); }, 1.0f);
        sceneNames = scenes.sceneLoaded.Add([this](const std::string& name) { entered.push_back(name); });
    }
    testing_support::TestWorld world;
    std::vector<std::string> entered;
    // Declared last and so destroyed first: the handler is removed before the entered list it
    // writes to goes away.
    engine::Subscription sceneNames;
};

TEST_F(SceneTest, LoadingReplacesTheSceneButKeepsPersistentObjects) {
    world.runtime.scenes().LoadScene("A");
    world.Frame();
    GameObject* kept = GameObject::Create("kept");
    // kept was created while A was active and would otherwise go with that scene.
    DontDestroyOnLoad(kept);
    Ref<GameObject> inA(GameObject::Find("inA"));
    ASSERT_TRUE(inA);
    world.runtime.scenes().LoadScene("B");
    EXPECT_TRUE(inA);  // the switch happens at the end of the frame
    world.Frame();
    EXPECT_FALSE(inA);
    EXPECT_NE(GameObject::Find("kept"), nullptr);
    EXPECT_NE(GameObject::Find("inB"), nullptr);
    EXPECT_EQ(entered, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(world.runtime.scenes().activeSceneName(), "B");
}

TEST_F(SceneTest, BackgroundLoadReportsProgressThenSwitches) {
    auto operation = world.runtime.scenes().LoadSceneAsync("B");
    ASSERT_TRUE(operation);
    world.Run(0.5);
    // Half of B's 1.0 s load shows as 0.45, not 0.5; the full 1.0 is reported once the operation
    // is done.
    EXPECT_NEAR(operation->progress(), 0.45f, 0.02f);
    EXPECT_FALSE(operation->isDone());
    world.Run(0.55);
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(entered, (std::vector<std::string>{"B"}));
}

TEST_F(SceneTest, UnknownSceneIsReportedAndNothingChanges) {
    LogCapture log;
    EXPECT_FALSE(world.runtime.scenes().LoadScene("Nowhere"));
    world.Frame();
    EXPECT_TRUE(log.Contains("Scene 'Nowhere' couldn't be loaded"));
    EXPECT_TRUE(entered.empty());
}

TEST_F(SceneTest, TheFrameEndSeesEachFrameAfterItsSceneSwitch) {
    std::vector<std::string> seen;
    const engine::Subscription frames = world.runtime.frameEnded.Add([&] {
        // Had this run before the switch, the first entry would lack "+inA".
        seen.push_back(world.runtime.scenes().activeSceneName() + (GameObject::Find("inA") ? "+inA" : ""));
    });
    world.runtime.scenes().LoadScene("A");
    world.Frame();
    world.Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"A+inA", "A+inA"}));
}

TEST(StaticResetTest, EveryRuntimeStartsFromCleanStatics) {
    {
        testing_support::TestWorld first;
        staticCounter = 5;
    }
    testing_support::TestWorld second;
    EXPECT_EQ(staticCounter, 0);
}

}  // namespace
