/*
 * Covers the in-level HUD: which parts are shown for the saved settings, and how its buttons pass
 * presses on to the monster and its controls. Settings are read while the scene is built, so the
 * first two tests make the root object, change the setting and only then call Build. The remaining
 * tests share a fixture with a plain scene and call the HUD's handlers directly, as a button
 * would.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "game/monster/MonsterScene.h"

using namespace Marnivo;

namespace {

TEST(UIIngameControllerSchemeTest, OnlyTheSwipeSchemeHidesTheSteeringButtons) {
    const std::pair<Controls, bool> cases[] = {
        {Controls::Swipe, false}, {Controls::ScreenButtons, true}, {Controls::Both, true}};
    for (auto [controls, shown] : cases) {
        testing_support::MonsterScene scene;
        scene.MakeRoot().controls = controls;
        scene.Build();
        EXPECT_EQ(scene.leftFrame->activeSelf(), shown) << ToString(controls);
        EXPECT_EQ(scene.rightFrame->activeSelf(), shown) << ToString(controls);
    }
}

TEST(UIIngameControllerFpsTest, TheFrameRateCounterShowsInCheatModeOrADevelopmentBuild) {
    for (bool cheat : {false, true}) {
        testing_support::MonsterScene scene;
        scene.MakeRoot();
        // The game manager is reached after MakeRoot and before Build, so the HUD already finds
        // the flag when it is set up.
        GameManager::gm->cheatMode = cheat;
        scene.Build();
        // In a development build the counter is expected in both rounds, so the test holds for
        // either kind of build.
        EXPECT_EQ(scene.hud->fpsCounter->activeSelf(), cheat || engine::Application::isDevelopmentBuild())
            << cheat;
    }
}

class UIIngameControllerTest : public ::testing::Test {
protected:
    void SetUp() override { scene.Build(); }

    std::string StateOf(const engine::Ref<engine::GameObject>& button) const {
        return button->GetComponent<engine::Animator>()->CurrentStateName();
    }

    testing_support::MonsterScene scene;
    // A reference to the scene's own pointer, so it shows whatever Build stores there. It must
    // stay declared after scene, as members are initialised in order of declaration.
    UIIngameController*& hud = scene.hud;
};

TEST_F(UIIngameControllerTest, TheHubRegistersAtCreation) {
    EXPECT_EQ(UIIngameController::instance.get(), hud);
}

TEST_F(UIIngameControllerTest, TheFirstSteeringPressFadesBothButtonsOnceAndEveryPressSteers) {
    hud->OnLeftButtonDown();
    EXPECT_TRUE(scene.control->leftButtonPressed);
    EXPECT_EQ(StateOf(hud->leftButton), "ControlButton_Hide");
    EXPECT_EQ(StateOf(hud->rightButton), "ControlButton_Hide");
    hud->OnLeftButtonUp();
    EXPECT_FALSE(scene.control->leftButtonPressed);

    // Both buttons are put back to idle by hand, so a second fade would show as a change of state.
    for (const auto& button : {hud->leftButton, hud->rightButton})
        button->GetComponent<engine::Animator>()->Play("ControlButton_Idle");
    hud->OnRightButtonDown();
    EXPECT_TRUE(scene.control->rightButtonPressed);
    // Pressed while the right button is still down: the two flags are independent, and releasing
    // the right one below leaves the left one set.
    hud->OnLeftButtonDown();
    EXPECT_TRUE(scene.control->leftButtonPressed);
    EXPECT_EQ(StateOf(hud->leftButton), "ControlButton_Idle");  // faded once per level only
    EXPECT_EQ(StateOf(hud->rightButton), "ControlButton_Idle");
    hud->OnRightButtonUp();
    EXPECT_FALSE(scene.control->rightButtonPressed);
    EXPECT_TRUE(scene.control->leftButtonPressed);
}

TEST_F(UIIngameControllerTest, ThePowerButtonsReachTheMonster) {
    hud->OnRageButtonClick();
    EXPECT_GT(scene.monster->RageTime(), 0);
    EXPECT_EQ(scene.record->rageCount, 1);
    // With no fire breath left, the click must open the video window instead.
    scene.record->firebreathCount = 0;
    hud->OnFireBreathButtonClick();
    EXPECT_TRUE(scene.watchVideo->IsActive());
}

}  // namespace
