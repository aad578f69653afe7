/*
 * Drives the rage and fire-breath powers through a simulated monster scene and checks time left,
 * charges, counter labels, buttons, animator state and sounds. The fixture builds the scene and
 * runs it briefly, so that the labels have their text before a test reads them. A test then acts
 * through the HUD, the controls or the monster itself, advances simulated time and reads the
 * outcome back from the same scene. The last test builds a scene of its own, because its upgrade
 * has to be in the data before Build.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/monster/MonsterScene.h"

using namespace Marnivo;

namespace {

// Rage and fire breath: what a charge buys, what the lack of one opens, and the fire-breath volume.
class PlayerPowersTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Build();
        scene.Run(0.2);  // the counters are shown
    }

    const std::string& RageCounter() const {
        return testing_support::MonsterScene::CountLabel(scene.hud->rageButton.get())->text;
    }
    const std::string& FireCounter() const {
        return testing_support::MonsterScene::CountLabel(scene.hud->fireBreathButton.get())->text;
    }
    bool ButtonsOn() const {
        return scene.hud->rageButton->interactable && scene.hud->fireBreathButton->interactable;
    }
    bool ButtonsOff() const {
        return !scene.hud->rageButton->interactable && !scene.hud->fireBreathButton->interactable;
    }
    bool VolumeOn() const { return scene.fireBreath->gameObject()->activeSelf(); }

    testing_support::MonsterScene scene;
    // A reference to the scene's own pointer, so it shows whatever Build puts there after the
    // fixture is constructed. It stays below scene because members are initialised in the order
    // they are declared.
    PlayerColliderScript*& monster = scene.monster;
};

TEST_F(PlayerPowersTest, RageLastsTheUpgradePlusOneAndARenewalAddsTheUpgrade) {
    scene.hud->OnRageButtonClick();
    // No frame has run since the click, so the value can be compared exactly: an upgrade of 10
    // plus 1.
    EXPECT_EQ(monster->RageTime(), 11);
    EXPECT_EQ(scene.record->rageCount, 1);
    EXPECT_EQ(RageCounter(), "1");
    EXPECT_EQ(scene.Played("Monster_Rage"), 1);
    scene.Run(4);
    EXPECT_NEAR(monster->RageTime(), 7, 1e-3);
    scene.hud->OnRageButtonClick();
    // The renewal adds to what is left and brings no second extra second: 11 - 4 = 7, then 7 + 10
    // = 17.
    EXPECT_NEAR(monster->RageTime(), 17, 1e-3);
    EXPECT_EQ(scene.record->rageCount, 0);
    EXPECT_EQ(RageCounter(), "+");
    EXPECT_EQ(scene.Played("Monster_Rage"), 2);
}

TEST_F(PlayerPowersTest, RageWithoutAChargeOpensTheShopOnItsFirstTabAndChangesNothingElse) {
    // Written straight to the record, so the HUD is not told and its label keeps the old number.
    scene.record->rageCount = 0;
    auto& tabs = *scene.shop->tabSelector;
    // Leaves the second tab selected, so that finding the first one on afterwards proves that the
    // click switched it.
    tabs.tabs[1]->SetIsOn(true);
    scene.hud->OnRageButtonClick();
    EXPECT_TRUE(scene.shop->IsActive());
    EXPECT_TRUE(tabs.tabs[0]->isOn());
    EXPECT_TRUE(tabs.tabPanels[0]->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(monster->RageTime(), 0);
    EXPECT_EQ(scene.record->rageCount, 0);
    EXPECT_EQ(RageCounter(), "2");  // as it was shown: no refresh either
    EXPECT_EQ(scene.Played("Monster_Rage"), 0);
}

TEST_F(PlayerPowersTest, FireBreathStopsTheMonsterAndLocksThePowersUntilItsStateEnds) {
    scene.control->OnRightButtonDown();  // steering held throughout
    scene.hud->OnFireBreathButtonClick();
    EXPECT_EQ(FireCounter(), "1");
    EXPECT_EQ(scene.record->firebreathCount, 1);
    // The countdown outlasts the two-second state by 2.5 s. The checks below use that gap, in
    // which the monster walks but cannot steer or breathe fire.
    EXPECT_EQ(monster->FirebreathTime(), 4.5f);
    EXPECT_EQ(scene.animator->GetFloat("FireBreathTime"), 3.0f);
    EXPECT_EQ(scene.State(), "FireBreath");
    EXPECT_TRUE(ButtonsOff());
    EXPECT_TRUE(VolumeOn());
    EXPECT_EQ(scene.Played("Monster_Rage"), 1);

    const engine::Vector3 at = scene.Position();
    const float heading = scene.Heading();
    scene.Run(1.9);  // the state lasts two seconds
    EXPECT_EQ(scene.State(), "FireBreath");
    EXPECT_EQ(scene.Position(), at);
    EXPECT_EQ(scene.Heading(), heading);

    // 1.9 s have passed, so a further 0.2 s is enough to cross the end of the state at 2 s.
    ASSERT_TRUE(scene.RunUntil([&] { return scene.State() == "WalkLoop"; }, 0.2));
    EXPECT_EQ(scene.animator->GetFloat("FireBreathTime"), 0);
    EXPECT_FALSE(VolumeOn());
    EXPECT_TRUE(ButtonsOn());
    EXPECT_GT(monster->FirebreathTime(), 2);
    scene.Run(1);
    EXPECT_GT(scene.Position().z, at.z + 0.5f);  // walks again
    EXPECT_NEAR(scene.Position().x, at.x, 1e-4);
    EXPECT_EQ(scene.Heading(), heading);  // the countdown still locks steering

    // About 3.1 of the 4.5 s are gone. The buttons are already on, yet the request must be refused
    // without costing a charge.
    scene.control->OnFireBreathButtonClick();  // nor may it start again before the countdown ends
    EXPECT_EQ(scene.record->firebreathCount, 1);
    ASSERT_TRUE(scene.RunUntil([&] { return monster->FirebreathTime() == 0; }, 2));
    scene.Run(0.1);
    EXPECT_GT(scene.Heading(), heading);  // steering is back
}

TEST_F(PlayerPowersTest, AFireBreathRequestDuringRageDoesNothingButWithoutAChargeOffersAVideo) {
    monster->GoRage();
    scene.control->OnFireBreathButtonClick();
    EXPECT_EQ(scene.record->firebreathCount, 2);
    EXPECT_EQ(monster->FirebreathTime(), 0);
    EXPECT_NE(scene.State(), "FireBreath");
    EXPECT_FALSE(scene.watchVideo->IsActive());
    EXPECT_TRUE(ButtonsOn());

    // Rage is still running, so only the empty count differs from the request above: the lack of a
    // charge is noticed even during rage.
    scene.record->firebreathCount = 0;
    scene.control->OnFireBreathButtonClick();
    EXPECT_TRUE(scene.watchVideo->IsActive());
    EXPECT_EQ(monster->FirebreathTime(), 0);
    EXPECT_EQ(scene.record->firebreathCount, 0);
}

TEST_F(PlayerPowersTest, TheFireHitsBuildingsForScoreAndCrashesUtilitiesForNone) {
    BuildingController* house = scene.AddBuilding("House", 5, 25);
    UtilityController* car = scene.AddUtility("Car", 10);
    scene.Run(0.02);
    auto& fire = *scene.fireBreath;
    // The trigger handler is called by hand, so the result does not depend on the house really
    // overlapping the volume.
    fire.OnTriggerEnter(*house->GetComponent<engine::Collider>());
    // Hit points are not held at zero; a building at -5 simply counts as destroyed.
    EXPECT_EQ(house->hitPoints, -5);
    EXPECT_FALSE(house->IsAlive());
    EXPECT_EQ(monster->score(), 25);
    EXPECT_EQ(scene.hud->scoreText->text, "Score: 25");

    fire.OnTriggerEnter(*car->GetComponent<engine::Collider>());
    EXPECT_FALSE(car->buildingMesh->activeSelf());
    EXPECT_TRUE(car->brokenMesh->activeSelf());
    EXPECT_FALSE(car->GetComponent<engine::Collider>()->enabled());
    EXPECT_EQ(monster->score(), 25);

    engine::LogCapture log;
    // Objects that carry the tag but lack the matching component must be tolerated by the handler
    // and leave the score at 25.
    engine::GameObject* sign = engine::GameObject::Create("Sign");
    sign->SetTag("Building");
    fire.OnTriggerEnter(*sign->AddComponent<engine::BoxCollider>());
    EXPECT_TRUE(log.Contains("No BuildingController component on building Sign"));
    engine::GameObject* post = engine::GameObject::Create("Post");
    post->SetTag("Utility");
    fire.OnTriggerEnter(*post->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(monster->score(), 25);
}

TEST_F(PlayerPowersTest, TheVolumeIsTiltedByTheUpgradeAngleBeyondEightyOne) {
    const engine::Quaternion sceneTilt = engine::EulerRotation({10, 30, 0});
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_GT(std::abs(glm::dot(scene.fireBreath->transform()->localRotation(), sceneTilt)),
              1 - 1e-6f);  // 81 at set-up
    // The second number is the angle minus 81: 90 gives 9 and 71 gives -10.
    const std::pair<float, float> cases[] = {{81, 0}, {90, 9}, {71, -10}};
    for (auto [angle, extra] : cases) {
        UpgradesManager::instance->firebreathUpgrade = {{angle}, {}};
        // Puts the rotation back before each case, so that an earlier tilt cannot carry into the
        // next.
        scene.fireBreath->transform()->SetLocalRotation(sceneTilt);
        scene.fireBreath->RefreshFirebreathForce();
        // Multiplying on the right turns the volume about its own x axis, after the tilt of the
        // scene.
        const engine::Quaternion expected = sceneTilt * engine::AngleAxis(extra, engine::Vectors::right);
        EXPECT_GT(std::abs(glm::dot(scene.fireBreath->transform()->localRotation(), expected)), 1 - 1e-6f)
            << angle;
    }
}

TEST(FireBreathTiltTest, TheTiltIsAppliedOnceAtSetUp) {
    testing_support::MonsterScene scene;
    scene.data.firebreathUpgrade = {{90}, {}};
    scene.Build();
    scene.control->OnFireBreathButtonClick();  // switching the volume on and off tilts nothing more
    // Longer than the two-second state, so the volume has been switched off again by the time it
    // is measured.
    scene.Run(3);
    // With no roll, a turn about the volume's own x axis just adds to the pitch: 10 + (90 - 81) =
    // 19.
    const engine::Quaternion expected = engine::EulerRotation({19, 30, 0});
    EXPECT_GT(std::abs(glm::dot(scene.fireBreath->transform()->localRotation(), expected)), 1 - 1e-6f);
}

}  // namespace
