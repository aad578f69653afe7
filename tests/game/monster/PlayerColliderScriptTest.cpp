/*
 * Follows the monster's health, its display, the falls and the charge counters from start-up to
 * the end of a run. Health changes go through SetHealth, AddHealth or DoDamage, which then refresh
 * the bar and label unless told not to. Damage that leaves no health opens the revive offer once
 * per run if a free revive is in stock, and the result window otherwise. The counters are filled a
 * little after the start and again on the frame after a finished video. The remaining tests cover
 * the spawn position, play without a HUD, the power countdowns and footsteps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/monster/MonsterScene.h"
#include "game/services/AdManager.h"

using namespace Marnivo;

namespace {

// Compared with the label's colour for exact equality, so the components must match to the last
// digit.
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kYellow{1, 0.922f, 0.016f, 1};
const engine::Color kWhite{1, 1, 1, 1};

// The default scene starts with 100 of 100 health and two charges of each power; the literal
// labels below depend on that.
class PlayerColliderScriptTest : public ::testing::Test {
protected:
    void SetUp() override { scene.Build(); }

    float Fill() const { return scene.hud->hpBar->fillAmount(); }
    const std::string& Label() const { return scene.hud->hpText->text; }

    testing_support::MonsterScene scene;
    PlayerColliderScript*& monster = scene.monster;
};

TEST(PlayerHealthDisplayTest, BarLabelAndColourFollowTheStartHealth) {
    struct Case {
        float start, max;
        float fill;
        const char* label;
        engine::Color colour;
    };
    // The label rounds health up, so 14.2 reads 15, and prints the maximum as it is. 49.9 and 50
    // both read 50/100, yet only 49.9 is yellow: the colour follows the exact share, not the
    // rounded text. The cases show red at 0.142, yellow from 0.372 to 0.499 and white from 0.5.
    const Case cases[] = {
        {14.2f, 100, 0.142f, "15/100", kRed},
        {50, 100, 0.5f, "50/100", kWhite},
        {49.9f, 100, 0.499f, "50/100", kYellow},
        {37.2f, 100, 0.372f, "38/100", kYellow},
        {6, 12.5f, 0.48f, "6/12.5", kYellow},
        {120, 100, 1, "120/100", kWhite},  // the start is not clamped
        {10, 0, 0, "10/0", kRed},          // no maximum: an empty bar, not a division by it
    };
    for (const Case& c : cases) {
        testing_support::MonsterScene scene;
        scene.data.hpUpgrade = {{c.max}, {}};
        scene.data.hpStartUpgrade = {{c.start}, {}};
        scene.Build();
        SCOPED_TRACE(c.label);
        EXPECT_FLOAT_EQ(scene.hud->hpBar->fillAmount(), c.fill);
        EXPECT_EQ(scene.hud->hpText->text, c.label);
        EXPECT_EQ(scene.hud->hpText->color, c.colour);
    }
}

TEST(PlayerHealthDisplayTest, StartHealthFollowsTheHealthLevel) {
    testing_support::MonsterScene scene;
    scene.data.hpUpgrade = {{100, 150, 200}, {10, 20}};
    scene.data.hpStartUpgrade = {{60, 90, 120}, {10, 20}};
    // Level 2 takes the third value of each list, 120 and 200. It has to be set before Build,
    // since the monster takes its start health from it.
    scene.MakeRoot().vorganStats.hpLevel = 2;
    scene.Build();
    EXPECT_EQ(scene.monster->hp(), 120);
    EXPECT_EQ(scene.monster->maxHp(), 200);
    EXPECT_EQ(scene.hud->hpText->text, "120/200");
}

TEST_F(PlayerColliderScriptTest, HealingAndSettingClampToTheMaximumAndZero) {
    struct Case {
        float from;
        bool add;  // AddHealth, else SetHealth
        float value;
        float expected;
    };
    const Case cases[] = {{90, true, 30, 100},
                          {50, false, -5, 0},
                          {20, true, -45, 0},
                          {10, false, 150, 100},
                          {40, true, 0, 40}};
    for (const Case& c : cases) {
        // Gives each row its own starting value, so that no row depends on the result of the one
        // before.
        monster->SetHealth(c.from);
        c.add ? monster->AddHealth(c.value) : monster->SetHealth(c.value);
        EXPECT_EQ(monster->hp(), c.expected) << c.from << (c.add ? " + " : " set ") << c.value;
        EXPECT_EQ(Label(), std::to_string(static_cast<int>(c.expected)) + "/100");
    }
}

TEST_F(PlayerColliderScriptTest, HealthChangesWithoutARefreshLeaveTheDisplay) {
    monster->SetHealth(30, false);
    EXPECT_EQ(monster->hp(), 30);
    EXPECT_EQ(Label(), "100/100");
    EXPECT_FLOAT_EQ(Fill(), 1);
    // Works on the stored 30, not on the 100 still displayed, and leaves 10. UpdateHP then brings
    // label and colour up to date in one go.
    monster->AddHealth(-20, false);
    EXPECT_EQ(monster->hp(), 10);
    EXPECT_EQ(Label(), "100/100");
    monster->UpdateHP();
    EXPECT_EQ(Label(), "10/100");
    EXPECT_EQ(scene.hud->hpText->color, kRed);
}

TEST(PlayerHealthDisplayTest, AStartAboveTheMaximumStaysUntilHealingClampsIt) {
    testing_support::MonsterScene scene;
    scene.data.hpStartUpgrade = {{120}, {}};
    scene.Build();
    // 120 less 5 leaves 115, still above the maximum. Adding nothing is enough to bring it down to
    // 100, because healing clamps its result.
    scene.monster->DoDamage(5);
    EXPECT_EQ(scene.hud->hpText->text, "115/100");  // damage alone does not clamp
    scene.monster->AddHealth(0);
    EXPECT_EQ(scene.hud->hpText->text, "100/100");
}

TEST_F(PlayerColliderScriptTest, DamageAboveZeroOnlyRefreshesTheDisplay) {
    // Leaves 62.5, which the label rounds up to 63.
    monster->DoDamage(37.5f);
    EXPECT_EQ(Label(), "63/100");
    monster->SetHealth(80, false);
    // Zero damage with health left is a pure refresh: it shows the 80 that was set silently. Later
    // tests use it the same way.
    monster->DoDamage(0);
    EXPECT_EQ(Label(), "80/100");
    EXPECT_FALSE(scene.result->IsActive());
    EXPECT_FALSE(scene.revive->IsActive());
}

TEST_F(PlayerColliderScriptTest, AFallWithoutFreeReviveOrVideoGoesStraightToTheResult) {
    monster->DoDamage(100);  // exactly to 0 is a fall
    EXPECT_TRUE(scene.result->IsActive());
    EXPECT_FALSE(scene.revive->IsActive());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Label(), "0/100");
    EXPECT_FLOAT_EQ(Fill(), 0);

    // The offer was used up by that fall: a revive bought later is not offered in this run.
    scene.result->Hide();
    scene.record->reviveCount = 2;
    // Puts the monster back on its feet, so that the next damage is a second fall and not a repeat
    // of the first.
    monster->SetHealth(50);
    monster->DoDamage(500);
    EXPECT_EQ(monster->hp(), 0);
    EXPECT_EQ(Label(), "0/100");
    EXPECT_FALSE(scene.revive->IsActive());
    EXPECT_TRUE(scene.result->IsActive());
}

TEST_F(PlayerColliderScriptTest, TheFirstFallWithAFreeReviveOffersItOnceThenTheResultFollows) {
    scene.record->reviveCount = 2;
    monster->DoDamage(250);
    EXPECT_TRUE(scene.revive->IsActive());
    EXPECT_FALSE(scene.result->IsActive());
    EXPECT_EQ(Label(), "0/100");

    // Revived with half the health; closing the window refreshes the display only.
    monster->SetHealth(50, false);
    scene.revive->Hide();
    monster->DoDamage(0);
    EXPECT_EQ(Label(), "50/100");
    EXPECT_FALSE(scene.result->IsActive());

    // Takes the revived 50 below zero. This second fall no longer gets an offer.
    monster->DoDamage(60);
    EXPECT_TRUE(scene.result->IsActive());
    EXPECT_FALSE(scene.revive->IsActive());
}

TEST_F(PlayerColliderScriptTest, DecliningTheReviveOpensTheResultWhenItsWindowCloses) {
    scene.record->reviveCount = 1;
    monster->DoDamage(100);
    ASSERT_TRUE(scene.revive->IsActive());
    scene.revive->Hide();
    // Health is still 0, so even zero damage counts as a fall here, and with the offer already
    // made it leads to the result.
    monster->DoDamage(0);
    EXPECT_TRUE(scene.result->IsActive());
}

TEST(PlayerChargeCountersTest, EmptyStocksReadPlusAfterTheLateStart) {
    const std::pair<int32_t, const char*> cases[] = {{0, "+"}, {3, "3"}, {-1, "+"}, {12, "12"}};
    for (auto [charges, label] : cases) {
        testing_support::MonsterScene scene;
        PersistentDataManager& record = scene.MakeRoot();
        // The stocks go into the record before Build, so that the late start finds them. Both 0
        // and -1 have to read as a plus sign.
        record.rageCount = charges;
        record.firebreathCount = charges;
        record.coinCount = 250;
        scene.Build();
        auto* rage = testing_support::MonsterScene::CountLabel(scene.hud->rageButton.get());
        auto* fire = testing_support::MonsterScene::CountLabel(scene.hud->fireBreathButton.get());
        // The two runs end at about 0.06 and 0.12 seconds, one on each side of the late start at a
        // tenth of a second.
        scene.Run(0.06);
        EXPECT_EQ(rage->text, "?");  // not before a tenth of a second
        scene.Run(0.06);
        EXPECT_EQ(rage->text, label) << charges;
        EXPECT_EQ(fire->text, label) << charges;
        EXPECT_EQ(scene.hud->coinsText->text, "250");
    }
}

TEST_F(PlayerColliderScriptTest, AFinishedVideoRefreshesTheCountersAtTheNextFrame) {
    // Lets the late start pass first; otherwise it would fill the counters itself and hide whether
    // the notification did.
    scene.Run(0.2);
    scene.record->firebreathCount = 3;
    scene.record->rageCount = 0;
    scene.record->coinCount = 40;
    engine::LogCapture log;
    AdManager::onRewardedVideoFinishedCallback.Invoke();
    EXPECT_TRUE(log.Contains("updateUIOnceFlag = true"));
    auto* fire = testing_support::MonsterScene::CountLabel(scene.hud->fireBreathButton.get());
    EXPECT_EQ(fire->text, "2");  // the notification touches no display
    scene.Run(0.02);
    EXPECT_EQ(fire->text, "3");
    EXPECT_EQ(testing_support::MonsterScene::CountLabel(scene.hud->rageButton.get())->text, "+");
    EXPECT_EQ(scene.hud->coinsText->text, "40");

    // A disabled monster no longer listens.
    monster->SetEnabled(false);
    scene.record->firebreathCount = 7;
    AdManager::onRewardedVideoFinishedCallback.Invoke();
    // Enabled again before the frame runs, so a refresh that was merely put off would show 7. The
    // unchanged 3 proves that the notification was missed.
    monster->SetEnabled(true);
    scene.Run(0.02);
    EXPECT_EQ(fire->text, "3");
}

TEST_F(PlayerColliderScriptTest, AMissingLabelSkipsOnlyItsOwnRefresh) {
    scene.Run(0.2);
    // The count label is looked up by its path, so the new name hides it from the rage button's
    // refresh. The old 2 stays, while the fire button still goes to 4.
    scene.hud->rageButton->gameObject()->FindChild("Icon/Count")->SetName("Counter");
    scene.hud->hpText = nullptr;
    scene.record->rageCount = 5;
    scene.record->firebreathCount = 4;
    monster->UpdateRageButton();
    monster->UpdateFirebreathButton();
    EXPECT_EQ(
        scene.hud->rageButton->gameObject()->FindChild("Icon/Counter")->GetComponent<engine::Text>()->text,
        "2");
    EXPECT_EQ(testing_support::MonsterScene::CountLabel(scene.hud->fireBreathButton.get())->text, "4");
    monster->DoDamage(40);
    EXPECT_FLOAT_EQ(Fill(), 1);  // the bar goes with its label
    EXPECT_EQ(monster->hp(), 60);
}

TEST(PlayerSpawnTest, TheMonsterStartsAWholeStepFromMinusFiveToFourAlongX) {
    std::set<float> seen;
    // Forty fixed seeds give the same draws on every run, and enough of them for both ends of the
    // range to turn up.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        testing_support::MonsterScene scene(seed);
        scene.MakeRoot();
        PlayerColliderScript* monster;
        {
            engine::World::BuildScope scope(engine::World::Current());
            engine::GameObject* spawn = engine::GameObject::Create("SpawnPoint");
            spawn->transform()->SetPosition({10, 2, -3});
            monster = engine::GameObject::Create("Monster")->AddComponent<PlayerColliderScript>();
            monster->spawnPoint = spawn;
        }
        scene.Run(0.02);
        const engine::Vector3 at = monster->transform()->position();
        EXPECT_EQ(at.y, 2);
        EXPECT_EQ(at.z, -3);
        EXPECT_EQ(at.x, std::round(at.x));
        seen.insert(at.x);
    }
    // The set is ordered, so its first and last entries are the extremes: 10 - 5 and 10 + 4.
    EXPECT_EQ(*seen.begin(), 5);
    EXPECT_EQ(*seen.rbegin(), 14);
}

TEST(PlayerWithoutHudTest, HealthAndPowersWorkWithoutDisplays) {
    testing_support::MonsterScene scene;
    scene.MakeRoot();
    PlayerColliderScript* monster;
    {
        engine::World::BuildScope scope(engine::World::Current());
        monster = engine::GameObject::Create("Monster")->AddComponent<PlayerColliderScript>();
    }
    // Opened before the first frame, because the message is logged while the monster starts.
    engine::LogCapture log;
    scene.Run(0.2);
    EXPECT_TRUE(log.Contains("UIIngameController is not set in Player"));
    monster->DoDamage(30);
    EXPECT_EQ(monster->hp(), 70);
    monster->GoRage();
    EXPECT_EQ(monster->RageTime(), 11);
    EXPECT_EQ(scene.record->rageCount, 1);
    // A fall from 70 has neither a label nor a window to open, and health still has to stop at 0.
    monster->DoDamage(100);
    EXPECT_EQ(monster->hp(), 0);
}

TEST_F(PlayerColliderScriptTest, PowerCountdownsStopAtZero) {
    // A hundredth of a second out of step with the frames, so that the last frame overshoots.
    monster->GoRage();
    // Rage lasts 11 seconds, or 550 frames of 0.02. This tick and 549 frames add up to 10.99 and
    // leave 0.01, so one more frame would reach -0.01 if the countdown did not stop at zero.
    scene.world.runtime.Tick(0.01f);
    scene.Frames(549);
    EXPECT_NEAR(monster->RageTime(), 0.01f, 1e-4f);
    EXPECT_GT(scene.animator->GetFloat("RageTime"), 0);
    scene.Run(0.02);
    EXPECT_EQ(monster->RageTime(), 0);
    EXPECT_EQ(scene.animator->GetFloat("RageTime"), 0);

    scene.control->OnFireBreathButtonClick();
    scene.world.runtime.Tick(0.01f);
    // The same trick for the fire: 0.01 plus 224 frames is 4.49 of its 4.5 seconds.
    scene.Frames(224);
    EXPECT_NEAR(monster->FirebreathTime(), 0.01f, 1e-4f);
    scene.Run(0.02);
    EXPECT_EQ(monster->FirebreathTime(), 0);
}

TEST_F(PlayerColliderScriptTest, FootstepsPlayTheSoundOfTheirFoot) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {3, 1}};  // foot, sound
    // Sounds may have played before, so the checks count from here. Foot 3 shares sound 1 with
    // foot 1, which is why the count is carried on after each row.
    int before[2] = {scene.Played("Monster_Footstep0"), scene.Played("Monster_Footstep1")};
    for (auto [foot, sound] : cases) {
        monster->OnAnimationEvent({0.25f, "PlayFootstepSound", foot, 0, ""});
        const int now = scene.Played("Monster_Footstep" + std::to_string(sound));
        EXPECT_EQ(now, before[sound] + 1) << foot;
        before[sound] = now;
    }
}

}  // namespace
