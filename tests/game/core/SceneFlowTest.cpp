/*
 * Checks how the game moves between scenes: from the first scene to consent or ads set-up, and
 * from the loading screen to the first level or the map. It also checks how the loading screen
 * shows progress and how a level sets its light and fog. The fixture registers empty scenes,
 * except LoadingScene, which builds a LevelLoader, and notes the name of each scene entered. A
 * test prepares the record or settings first, then loads a scene and runs the world, because the
 * components act on them while frames run.
 */
#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/LevelController.h"
#include "game/core/LevelDataClass.h"
#include "game/core/LevelLoader.h"
#include "game/core/loading.h"
#include "support/RootObject.h"
#include "support/TestWorld.h"

using namespace Marnivo;

namespace {

class SceneFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& scenes = world.runtime.scenes();
        // Subscribes before anything is loaded, so the list is complete from the first scene on.
        sceneNames = scenes.sceneLoaded.Add([this](const std::string& name) { entered.push_back(name); });
        for (const char* name : {"GDPR", "AdsSetup", "MenuMap", "Level0", "Level1"})
            scenes.Register(name, [] {});
        scenes.Register("LoadingScene", [this] { loader = BuildLoader(); });
        testing_support::MakeRootObject(data);
        world.Frame();
    }

    // Wires by hand the parts that the loader moves or writes to. It serves as the content of
    // LoadingScene and is also called directly by a test that needs the screen without a load.
    LevelLoader* BuildLoader() {
        engine::GameObject* screen = engine::GameObject::Create("LoadingScreen");
        auto* component = screen->AddComponent<LevelLoader>();
        component->progressBar = engine::GameObject::Create("Bar", screen)->AddComponent<engine::Slider>();
        component->loadingText = engine::GameObject::Create("Caption", screen)->AddComponent<engine::Text>();
        component->vorgi = engine::GameObject::Create("Icon", screen)->AddComponent<engine::RectTransform>();
        component->vorgiGlow =
            engine::GameObject::Create("Glow", screen)->AddComponent<engine::RectTransform>();
        return component;
    }

    testing_support::TestWorld world;
    testing_support::RootData data;
    std::vector<std::string> entered;
    // Declared after the list and the world, so it is destroyed before them and the callback
    // cannot reach a list that is gone.
    engine::Subscription sceneNames;
    // Null until LoadingScene is built, and not cleared when that scene is left, so use it only
    // while the scene is loaded.
    LevelLoader* loader = nullptr;
};

TEST_F(SceneFlowTest, FirstSceneAsksForConsentOnlyOnce) {
    engine::GameObject::Create("first")->AddComponent<loading>();
    world.Frame();
    EXPECT_EQ(entered, (std::vector<std::string>{"GDPR"}));
    // A stored answer is what sends the second start past the consent scene.
    world.runtime.settings().SetInt("result_gdpr", 1);
    engine::GameObject::Create("first again")->AddComponent<loading>();
    world.Frame();
    EXPECT_EQ(entered.back(), "AdsSetup");
}

TEST_F(SceneFlowTest, ANewPlayerGoesStraightIntoTheFirstLevel) {
    world.runtime.scenes().LoadScene("LoadingScene");
    world.Run(2);
    EXPECT_EQ(entered, (std::vector<std::string>{"LoadingScene", "Level0"}));
    EXPECT_EQ(world.analytics->Count("level0_start"), 1);
    EXPECT_EQ(std::get<std::string>(*world.analytics->Last("level0_start")->Find("mode")), "normal");
    EXPECT_EQ(world.analytics->Names().back(), "timedmode");
}

TEST_F(SceneFlowTest, AReturningPlayerGoesToTheMap) {
    // One more open level is enough to count as a returning player. It has to be set before the
    // load, since the loading screen chooses the target.
    PersistentDataManager::Instance()->levelData[1].unlocked = true;
    world.runtime.scenes().LoadScene("LoadingScene");
    world.Run(2);
    EXPECT_EQ(entered, (std::vector<std::string>{"LoadingScene", "MenuMap"}));
    EXPECT_EQ(world.analytics->Count("level0_start"), 0);
}

TEST_F(SceneFlowTest, TheBarFollowsTheLoad) {
    LevelLoader::levelToLoad = "Level1";
    world.runtime.scenes().LoadScene("LoadingScene");
    world.Frame();
    ASSERT_NE(loader, nullptr);
    engine::Transform* icon = loader->vorgi->transform();
    engine::Transform* glow = loader->vorgiGlow->transform();
    float lastBar = 0;
    // The limit of 200 frames makes a load that never ends fail at the checks below instead of
    // hanging the test.
    for (int i = 0; i < 200 && entered.back() == "LoadingScene"; ++i) {
        const float bar = loader->progressBar->value();
        EXPECT_GE(bar, lastBar);
        if (bar > 0) {  // once the load has begun
            // The icon climbs from -48 to 24 and the glow runs from -504 to 504 as the bar goes
            // from 0 to 1.
            EXPECT_NEAR(icon->localPosition().y, bar * 72 - 48, 1e-4);
            EXPECT_NEAR(glow->localPosition().x, bar * 1008 - 504, 1e-3);
        }
        lastBar = bar;
        world.Frame();
    }
    EXPECT_EQ(entered.back(), "Level1");
    // The bar must have been seen close to full, so a load that jumps to the level early does not
    // pass.
    EXPECT_GT(lastBar, 0.8f);
}

TEST_F(SceneFlowTest, ProgressMovesTheIconTheGlowAndTheCaption) {
    LevelLoader* screen = BuildLoader();
    // A progress of 0.45 is half of 0.9, so the bar shows 0.5, the icon stands at 0.5 x 72 - 48 =
    // -12 and the glow at 0. At 0.95 the bar stays at 1 and the caption appears.
    screen->ShowProgress(0.45f);
    EXPECT_FLOAT_EQ(screen->progressBar->value(), 0.5f);
    EXPECT_NEAR(screen->vorgi->transform()->localPosition().y, -12, 1e-4);
    EXPECT_NEAR(screen->vorgiGlow->transform()->localPosition().x, 0, 1e-3);
    EXPECT_EQ(screen->loadingText->text, "");
    screen->ShowProgress(0.95f);
    EXPECT_FLOAT_EQ(screen->progressBar->value(), 1.0f);
    EXPECT_NEAR(screen->vorgi->transform()->localPosition().y, 24, 1e-4);
    EXPECT_NEAR(screen->vorgiGlow->transform()->localPosition().x, 504, 1e-3);
    EXPECT_EQ(screen->loadingText->text, "Starting...");
}

TEST(LevelLoaderTest, ProgressToBar) {
    // The bar is the progress divided by 0.9 and held between 0 and 1.
    const std::pair<float, float> cases[] = {{0, 0}, {0.45f, 0.5f}, {0.9f, 1}, {0.95f, 1}, {-1, 0}};
    for (auto [progress, bar] : cases) EXPECT_NEAR(LevelLoader::BarValue(progress), bar, 1e-6) << progress;
}

TEST_F(SceneFlowTest, LevelLightingByTimeOfDay) {
    struct Case {
        DayNightTime time;
        bool modifyScene;
        float intensity;
    };
    // Night dims the light to 0.5 even with modifyScene off. By day the flag decides: on gives
    // 1.0, off leaves the 0.8 set below.
    for (const Case& c : {Case{DayNightTime::Night, false, 0.5f}, Case{DayNightTime::Day, true, 1.0f},
                          Case{DayNightTime::Day, false, 0.8f}}) {
        LevelManager::Instance()->levels[0].dayTime = c.time;
        // The fog colour is static and outlives a round, so it is set anew each time.
        engine::RenderSettings::fogColor = {0.3f, 0.3f, 0.3f, 1};
        engine::GameObject* lightObject = engine::GameObject::Create("Sun");
        auto* light = lightObject->AddComponent<engine::Light>();
        light->intensity = 0.8f;
        engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        auto* controller = engine::GameObject::Create("Level")->AddComponent<LevelController>();
        controller->modifyScene = c.modifyScene;
        world.Frame();
        EXPECT_FLOAT_EQ(light->intensity, c.intensity);
        const engine::Color fog =
            c.time == DayNightTime::Night ? controller->nightFogColor : engine::Color{0.3f, 0.3f, 0.3f, 1};
        EXPECT_EQ(camera->backgroundColor, fog);
        // Removed before the next round, which would otherwise have two lights and two cameras
        // tagged MainCamera.
        for (engine::GameObject* o : {lightObject, cameraObject, controller->gameObject()})
            engine::Destroy(o);
        world.Frame();
    }
}

}  // namespace
