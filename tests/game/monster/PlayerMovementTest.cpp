/*
 * Measures how the monster walks and turns under buttons, swipes, the axis and keys. Input is
 * either set on the user control directly or scripted for a given frame. The control combines it
 * into one move vector relative to the monster's heading, and the character turns that into a turn
 * amount, a forward amount and a step. Since the heading changes as the monster turns, tests that
 * compare vectors read its directions just before the frame that uses them. Pausing stops both
 * reading and moving.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/ui/Screen.h"
#include "game/core/LevelManager.h"
#include "game/monster/MonsterScene.h"

using namespace Marnivo;
using engine::ScriptedInput;

namespace {

constexpr float kPi = 3.14159265f;

// The monster walking on its own and steered by buttons, swipes, the axis and keys. The speed upgrade
// is at level 1 (1.2) and the monster's own speed is 2, so it walks 2.4 units a second.
class PlayerMovementTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Speed, upgrade level and screen size are set before Build, so that the components start
        // with them.
        scene.data.monsters[0].movementSettings.moveSpeed = 2;
        scene.MakeRoot().vorganStats.speedLevel = 1;
        engine::Screen::SetResolution(1080, 1920);
        scene.Build();
    }

    // Where the monster is after `seconds`, relative to where it was.
    engine::Vector3 Walk(double seconds) {
        const engine::Vector3 from = scene.Position();
        scene.Run(seconds);
        return scene.Position() - from;
    }

    testing_support::MonsterScene scene;
    PlayerCharacterControl*& character = scene.character;
    PlayerUserControl*& control = scene.control;
};

TEST_F(PlayerMovementTest, WithoutInputTheMonsterWalksStraightAtItsUpgradedSpeed) {
    const engine::Vector3 moved = Walk(1);
    // One second at 2 times 1.2.
    EXPECT_NEAR(moved.z, 2.4f, 1e-4);
    EXPECT_NEAR(moved.x, 0, 1e-5);
    EXPECT_EQ(character->turnAmount(), 0);
    EXPECT_EQ(character->forwardAmount(), 1);
    EXPECT_EQ(control->lastMove(), engine::Vector3(0, 0, 1));
    EXPECT_NEAR(scene.animator->GetFloat("Forward"), 1, 1e-3);  // damped towards it over a second
    EXPECT_EQ(scene.Heading(), 0);
}

TEST_F(PlayerMovementTest, OnlyWalkingStatesMoveTheMonsterForward) {
    const float forward = scene.animator->GetFloat("Forward");
    scene.animator->Play("FireBreath");  // standing, though nothing stopped the walk
    // Compared exactly: a standing state may not let even a small step through.
    EXPECT_EQ(Walk(0.1), engine::Vector3(0, 0, 0));
    EXPECT_GT(scene.animator->GetFloat("Forward"), forward);  // still animated
}

TEST_F(PlayerMovementTest, RageRunsAtTheRageSpeedWhateverTheUpgrade) {
    scene.monster->GoRage();
    // The rage speed of 3 replaces the upgraded speed; if the upgrade still applied, the monster
    // would cover 3.6.
    EXPECT_NEAR(Walk(1).z, 3, 1e-4);
}

TEST_F(PlayerMovementTest, HoldingRightTurnsAQuarterPiAndDriftsSideways) {
    control->OnRightButtonDown();
    const engine::Vector3 from = scene.Position();
    scene.Run(0.02);
    // The button adds one full unit to the right to the one unit ahead, and that diagonal lies at
    // 45 degrees. Normalised, its forward part is about 0.707.
    EXPECT_NEAR(character->turnAmount(), kPi / 4, 1e-5);
    EXPECT_NEAR(character->forwardAmount(), std::sqrt(0.5f), 1e-5);
    // Normalised, so no faster than straight, and half of it sideways in the monster's own frame.
    const engine::Vector3 step =
        glm::inverse(scene.monsterObject->transform()->rotation()) * (scene.Position() - from);
    // About 0.034 on each axis, which together make 2.4 times 0.02 = 0.048, the length of a
    // straight frame.
    const float half = std::sqrt(0.5f) * 2.4f * 0.02f;
    EXPECT_NEAR(glm::distance(step, engine::Vector3(half, 0, half)), 0, 1e-6);

    scene.Run(0.98);
    EXPECT_NEAR(scene.Heading(), 45 * kPi / 4, 1e-2);  // about 35.3 degrees a second
    control->OnRightButtonUp();
    control->OnLeftButtonDown();
    control->OnRightButtonDown();  // both held cancel out
    const float heading = scene.Heading();
    scene.Run(0.2);
    EXPECT_NEAR(scene.Heading(), heading, 1e-3);
}

TEST_F(PlayerMovementTest, ABackwardRequestIsLoggedAndAnimatedAsStanding) {
    engine::LogCapture log;
    character->Move({0, 0, -1}, false);
    EXPECT_TRUE(log.Contains("going back -1"));
    EXPECT_EQ(character->forwardAmount(), 0);
    EXPECT_NEAR(character->turnAmount(), kPi, 1e-5);
    const float forward = scene.animator->GetFloat("Forward");
    // The animator value is damped and moves only part of the way per call, so the check compares
    // two calls instead of expecting 0.
    character->Move({0, 0, -1}, false);
    EXPECT_LT(scene.animator->GetFloat("Forward"), forward);  // on its way to 0
}

TEST_F(PlayerMovementTest, ASwipeAtTheThresholdSteersByATenthOfItsPixelsAndReleasesTheButtons) {
    EXPECT_FLOAT_EQ(control->swipeThreshold(), 2.7f);
    struct Case {
        float pixels;
        float h;  // the steering it gives; 0: ignored
    };
    // Exactly 2.7 pixels still counts as a swipe, 2 does not. The sign gives the side, so -30
    // steers left by 3.
    const Case cases[] = {{40, 4}, {-30, -3}, {2.7f, 0.27f}, {2, 0}};
    for (const Case& c : cases) {
        // The held button tells the outcomes apart: an accepted swipe clears it, an ignored one
        // leaves it steering left by 1.
        control->leftButtonPressed = true;
        ScriptedInput& input = scene.Script();
        input.AddTouch(scene.At(1), ScriptedInput::TouchAction::Begin, {540, 960});
        input.AddTouch(scene.At(2), ScriptedInput::TouchAction::Move, {c.pixels, 0});
        input.AddTouch(scene.At(3), ScriptedInput::TouchAction::End);
        scene.Run(0.02);
        // Read between the two frames: the second one builds its move from this heading and then
        // turns the monster, so later values would not match.
        const engine::Vector3 right = scene.monsterObject->transform()->right();
        const engine::Vector3 forward = scene.monsterObject->transform()->forward();
        scene.Run(0.02);
        const float h = c.h != 0 ? c.h : -1;  // an ignored swipe leaves the held button
        EXPECT_NEAR(glm::distance(control->lastMove(), forward + h * right), 0, 1e-4) << c.pixels;
        EXPECT_EQ(control->leftButtonPressed, c.h == 0) << c.pixels;
        scene.Run(0.02);
    }
}

TEST(PlayerSwipeSchemeTest, TheScreenButtonsSchemeIgnoresSwipes) {
    const std::pair<Controls, bool> cases[] = {
        {Controls::ScreenButtons, false}, {Controls::Swipe, true}, {Controls::Both, true}};
    for (auto [controls, steers] : cases) {
        testing_support::MonsterScene scene;
        scene.MakeRoot().controls = controls;
        engine::Screen::SetResolution(1080, 1920);
        scene.Build();
        ScriptedInput& input = scene.Script();
        input.AddTouch(scene.At(1), ScriptedInput::TouchAction::Begin, {540, 960});
        input.AddTouch(scene.At(2), ScriptedInput::TouchAction::Move, {40, 0});
        scene.Run(0.04);
        // The monster still faces straight along z when the move is built, so a sideways part can
        // come only from the swipe.
        EXPECT_EQ(scene.control->lastMove().x != 0, steers) << ToString(controls);
    }
}

TEST_F(PlayerMovementTest, TheAxisAddsToTheButtonsAndLeftShiftHalvesTheMove) {
    ScriptedInput& input = scene.Script();
    input.AddAxis(scene.At(1), 0.5f);
    input.AddKey(scene.At(1), engine::KeyCode::LeftShift, true);
    control->OnLeftButtonDown();
    scene.Run(0.02);
    const engine::Vector3 right = scene.monsterObject->transform()->right();
    const engine::Vector3 forward = scene.monsterObject->transform()->forward();
    scene.Run(0.02);
    // The axis gives 0.5 and the left button -1, together -0.5 sideways; shift then halves the
    // whole vector, forward part included.
    EXPECT_NEAR(glm::distance(control->lastMove(), 0.5f * (forward - 0.5f * right)), 0, 1e-4);

    control->OnLeftButtonUp();
    scene.Script().AddAxis(scene.At(1), 0);
    // Two frames let the axis at zero and the released button take effect before the heading is
    // noted. Shift is not released, so the walk stays at half speed.
    scene.Run(0.04);
    const float heading = scene.Heading();
    const engine::Vector3 moved = Walk(1);
    EXPECT_NEAR(glm::length(moved), 1.2f, 1e-3);  // walking pace: half the speed
    EXPECT_NEAR(scene.Heading(), heading, 1e-4);
}

TEST_F(PlayerMovementTest, HoldingTheRageKeyFiresOnceUntilItIsReleased) {
    scene.record->rageCount = 5;
    ScriptedInput& input = scene.Script();
    // Pressed on frame 1, released on frame 6 and pressed again on frame 7. The first run covers
    // five frames of holding and must use one charge.
    input.AddKey(scene.At(1), engine::KeyCode::R, true);
    input.AddKey(scene.At(6), engine::KeyCode::R, false);
    input.AddKey(scene.At(7), engine::KeyCode::R, true);
    scene.Run(0.1);
    EXPECT_EQ(scene.record->rageCount, 4);
    EXPECT_NEAR(scene.monster->RageTime(), 11 - 0.1f, 1e-3);
    // This frame brings only the release. The next press uses a second charge although rage is
    // still running.
    scene.Run(0.02);
    EXPECT_EQ(scene.record->rageCount, 4);
    scene.Run(0.1);
    EXPECT_EQ(scene.record->rageCount, 3);
}

TEST_F(PlayerMovementTest, DevelopmentKeysBreatheFireFellTheMonsterAndFillTheStatistics) {
    ScriptedInput& input = scene.Script();
    // Each key is pressed for one frame and the run goes on for two, so the press and its release
    // are both handled before the next key.
    input.AddKey(scene.At(1), engine::KeyCode::E, true);
    input.AddKey(scene.At(2), engine::KeyCode::E, false);
    scene.Run(0.04);
    EXPECT_EQ(scene.State(), "FireBreath");

    input.AddKey(scene.At(3), engine::KeyCode::F, true);
    input.AddKey(scene.At(4), engine::KeyCode::F, false);
    scene.Run(0.04);
    const auto& stats = LevelManager::Instance()->stats;
    EXPECT_EQ(stats[static_cast<size_t>(LevelTaskType::Radiation)], 81);
    EXPECT_EQ(stats[static_cast<size_t>(LevelTaskType::Cars)], 26);
    EXPECT_EQ(stats[static_cast<size_t>(LevelTaskType::Buildings)], 51);

    input.AddKey(scene.At(5), engine::KeyCode::Q, true);
    scene.Run(0.02);
    // One press takes all the health. The result opens directly because the scene has no free
    // revive.
    EXPECT_EQ(scene.monster->hp(), 0);
    EXPECT_TRUE(scene.result->IsActive());
}

TEST_F(PlayerMovementTest, APausedGameReadsNoInputAndDoesNotMove) {
    GameManager::gm->pauseMode = true;
    scene.Script().AddKey(scene.At(1), engine::KeyCode::R, true);
    EXPECT_EQ(Walk(0.5), engine::Vector3(0, 0, 0));
    // R is down throughout the pause, yet rage must not have started.
    EXPECT_EQ(scene.monster->RageTime(), 0);
}

}  // namespace
