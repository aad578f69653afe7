/*
 * Drives the monster's contacts with buildings and utilities and checks hit points, score and
 * attack state. A touch lists a building and starts an attack of a random type; a fixed delay into
 * the attack state the finish hits the listed buildings, and the sequence goes on while one of
 * them still stands. Fire and rage cut across this path by hitting buildings outside the finish,
 * so several tests start them with an attack under way. Most tests report contacts through the
 * scene helpers, while the last one lets physics find the touch.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/monster/MonsterScene.h"

using namespace Marnivo;

namespace {

// The monster's attacks on buildings it touches, timed by its state machine's attack states.
class PlayerAttackTest : public ::testing::Test {
protected:
    void SetUp() override { scene.Build(); }

    int32_t AttackType() const { return scene.animator->GetInteger("AttackType"); }
    // A backward search from position 0 can match only at the start, so this is a prefix test that
    // accepts Attack1 to Attack4.
    bool InAttack() const { return scene.State().rfind("Attack", 0) == 0; }
    const std::string& ScoreLabel() const { return scene.hud->scoreText->text; }

    testing_support::MonsterScene scene;
    // Bound to the scene's own pointer before SetUp runs, so it shows the monster that Build
    // creates later; a copied pointer would keep the value from before Build. It has to stay
    // declared after scene.
    PlayerColliderScript*& monster = scene.monster;
};

TEST_F(PlayerAttackTest, OneFinishHitsEveryBuildingInContactAndTheSequenceGoesOnWithTheStandingOne) {
    BuildingController* a = scene.AddBuilding("A", 3, 30);
    BuildingController* b = scene.AddBuilding("B", 1, 7);
    scene.Touch(*a);
    EXPECT_TRUE(monster->isAttacking());
    const int32_t first = AttackType();
    EXPECT_TRUE(first == 1 || first == 2) << first;  // a building that is not low
    scene.Touch(*b);

    ASSERT_TRUE(scene.RunUntil([&] { return a->hitPoints < 3; }, 2));
    EXPECT_EQ(a->hitPoints, 2);
    EXPECT_EQ(b->hitPoints, 0);  // in the same finish
    EXPECT_EQ(monster->score(), 7);
    EXPECT_EQ(ScoreLabel(), "Score: 7");
    EXPECT_TRUE(monster->isAttacking());

    // The first hit has landed already. Each pass waits up to two seconds for the next drop, and
    // the loop ends when A falls or no hit comes, so 3, 2, 1, 0 makes three hits in all.
    int hits = 1;
    for (float hp = a->hitPoints; a->IsAlive() && scene.RunUntil([&] { return a->hitPoints < hp; }, 2);
         hp = a->hitPoints) {
        ++hits;
        // The attack state has to change together with the hit: still on while A stands, off once
        // the last hit fells it.
        EXPECT_TRUE(a->IsAlive() == monster->isAttacking());
    }
    EXPECT_EQ(hits, 3);
    EXPECT_EQ(a->hitPoints, 0);
    EXPECT_EQ(b->hitPoints, 0);  // not hit again once fallen
    // B's 7 from the first finish plus A's 30, which is added only when A falls.
    EXPECT_EQ(monster->score(), 37);
    scene.Run(0.04);
    EXPECT_FALSE(scene.animator->GetBool("IsAttacking"));
    EXPECT_EQ(scene.State(), "WalkLoop");
}

TEST_F(PlayerAttackTest, ALowBuildingOrNoneTakesTheSlowAttacks) {
    BuildingController* low = scene.AddBuilding("Shed", 0.5f);
    // The type is drawn at random, so a single call could miss a wrong one; twenty rounds make it
    // likely to show.
    for (int i = 0; i < 20; ++i) {
        monster->ApplyRandomAttackType(low);
        EXPECT_TRUE(AttackType() == 3 || AttackType() == 4) << AttackType();
        monster->ApplyRandomAttackType(nullptr);
        EXPECT_TRUE(AttackType() == 3 || AttackType() == 4) << AttackType();
    }
}

TEST_F(PlayerAttackTest, TheHitLandsAFixedTimeAfterEachAttackStateBegins) {
    const std::pair<const char*, double> cases[] = {
        {"Attack1", 0.26}, {"Attack2", 0.26}, {"Attack3", 0.46}, {"Attack4", 0.46}};
    for (auto [state, delay] : cases) {
        BuildingController* building = scene.AddBuilding(state, 5);
        scene.Touch(*building);
        // The touch draws its own random attack, so the state is forced here to time the one named
        // in the row.
        scene.animator->Play(state);
        const double start = engine::Time::timeAsDouble();
        ASSERT_TRUE(scene.RunUntil([&] { return building->hitPoints < 5; }, 1)) << state;
        // The hit is noticed only at the end of a frame, so it may be seen up to one frame of 0.02
        // seconds late; the extra 1e-6 covers rounding.
        EXPECT_NEAR(engine::Time::timeAsDouble() - start, delay, 0.02 + 1e-6) << state;
        // Ends the sequence and lets the state machine settle, so that no hit still under way
        // reaches the next row's building.
        scene.Leave(*building);
        scene.Run(1);
    }
}

TEST_F(PlayerAttackTest, TouchingAListedBuildingAgainNeitherRestartsNorDoublesTheAttack) {
    BuildingController* a = scene.AddBuilding("A", 3);
    scene.Touch(*a);
    ASSERT_TRUE(scene.RunUntil([&] { return InAttack(); }, 0.1));
    const double start = engine::Time::timeAsDouble();
    scene.Run(0.2);
    // This touch comes 0.2 seconds into an attack that lands at 0.26. If it restarted the delay,
    // the hit would come at about 0.46 and miss the tolerance below.
    scene.Touch(*a);
    ASSERT_TRUE(scene.RunUntil([&] { return a->hitPoints < 3; }, 1));
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, 0.26, 0.02 + 1e-6);
    EXPECT_EQ(a->hitPoints, 2);  // one hit, not one per touch
}

TEST_F(PlayerAttackTest, WalkingAwayBeforeTheHitSparesTheBuildingAndEndsTheSequence) {
    BuildingController* a = scene.AddBuilding("A", 3);
    scene.Touch(*a);
    ASSERT_TRUE(scene.RunUntil([&] { return InAttack(); }, 0.1));
    scene.Run(0.1);
    // Only 0.1 seconds into the attack, well before the earliest hit at 0.26, so the finish has to
    // find A gone from the list.
    scene.Leave(*a);
    EXPECT_FALSE(monster->isAttacking());
    scene.Run(1);
    EXPECT_EQ(a->hitPoints, 3);
    EXPECT_EQ(monster->score(), 0);
    EXPECT_EQ(scene.State(), "WalkLoop");
}

TEST_F(PlayerAttackTest, LeavingOneOfTwoBuildingsKeepsTheAttackOnTheOther) {
    BuildingController* a = scene.AddBuilding("A", 3);
    BuildingController* b = scene.AddBuilding("B", 3);
    scene.Touch(*a);
    scene.Touch(*b);
    scene.Leave(*a);
    EXPECT_TRUE(monster->isAttacking());
    ASSERT_TRUE(scene.RunUntil([&] { return b->hitPoints < 3; }, 1));
    EXPECT_EQ(a->hitPoints, 3);
}

TEST_F(PlayerAttackTest, ABuildingFallenToFireWhileListedStillScoresAtTheFinish) {
    BuildingController* a = scene.AddBuilding("A", 5, 30);
    scene.Touch(*a);
    // The fire takes 10 points, from 5 to -5, but does not take A off the monster's list. The
    // finish therefore meets a fallen building, adds its 30 a second time and ends the sequence
    // without a hit.
    scene.fireBreath->OnTriggerEnter(*a->GetComponent<engine::Collider>());
    EXPECT_FALSE(a->IsAlive());
    EXPECT_EQ(monster->score(), 30);  // the fire's own hit
    ASSERT_TRUE(scene.RunUntil([&] { return !monster->isAttacking(); }, 1));
    EXPECT_EQ(monster->score(), 60);
    EXPECT_EQ(a->hitPoints, -5);  // no attack hit on a fallen building
}

TEST_F(PlayerAttackTest, RageStartedDuringAnAttackFinishesItWithOneRageHitOnEachBuilding) {
    BuildingController* a = scene.AddBuilding("A", 30, 30);
    BuildingController* b = scene.AddBuilding("B", 30, 5);
    scene.Touch(*a);
    scene.Touch(*b);
    // Rage has to start with a finish still pending, otherwise the last checks would have no late
    // hit to rule out.
    ASSERT_TRUE(scene.RunUntil([&] { return InAttack(); }, 0.1));
    monster->GoRage();
    scene.Run(0.02);
    EXPECT_EQ(a->hitPoints, 20);
    EXPECT_EQ(b->hitPoints, 20);
    // A rage hit takes 10 points and scores the building's full value even if it stays up: 30 for
    // A and 5 for B.
    EXPECT_EQ(monster->score(), 35);
    EXPECT_FALSE(monster->isAttacking());
    EXPECT_FALSE(scene.animator->GetBool("IsAttacking"));
    scene.Run(1);  // the attack already under way lands on an empty list
    EXPECT_EQ(a->hitPoints, 20);
    EXPECT_EQ(b->hitPoints, 20);
}

TEST_F(PlayerAttackTest, RageStartedAfterAListedBuildingFellToFireDoesNotCrashItAgain) {
    BuildingController* a = scene.AddBuilding("A", 5, 30);
    BuildingController* b = scene.AddBuilding("B", 30, 5);
    scene.Touch(*a);
    scene.Touch(*b);
    scene.fireBreath->OnTriggerEnter(*a->GetComponent<engine::Collider>());
    ASSERT_FALSE(a->IsAlive());
    // Read after the fire has felled A, so a rise would have to come from the rage sweep.
    const int32_t crashes = LevelManager::Instance()->stats[static_cast<size_t>(LevelTaskType::Buildings)];
    monster->GoRage();
    scene.Run(0.02);
    EXPECT_EQ(a->hitPoints, -5);
    EXPECT_EQ(b->hitPoints, 20);
    EXPECT_EQ(LevelManager::Instance()->stats[static_cast<size_t>(LevelTaskType::Buildings)], crashes);
    EXPECT_EQ(monster->score(), 35);  // the fire's hit on A and the sweep's on B
    EXPECT_FALSE(monster->isAttacking());
}

TEST_F(PlayerAttackTest, DuringRageEveryContactIsAnImmediateRageHit) {
    monster->GoRage();
    scene.Run(0.02);
    BuildingController* tower = scene.AddBuilding("Tower", 25, 12);
    scene.Touch(*tower);
    EXPECT_EQ(tower->hitPoints, 15);
    EXPECT_EQ(ScoreLabel(), "Score: 12");
    EXPECT_FALSE(monster->isAttacking());
    scene.Leave(*tower);
    // A contact hits once when it begins, so the monster has to leave and touch again for the
    // second 10 points: 25, 15, 5.
    scene.Touch(*tower);
    EXPECT_EQ(tower->hitPoints, 5);
    EXPECT_EQ(monster->score(), 24);  // every rage hit scores, fallen or not
    scene.Run(0.5);
    EXPECT_EQ(scene.State(), "WalkLoop");
}

TEST_F(PlayerAttackTest, UtilitiesScoreAtTheTouchAndOtherObjectsAreIgnored) {
    UtilityController* car = scene.AddUtility("Car", 10);
    scene.Touch(*car);
    EXPECT_EQ(ScoreLabel(), "Score: 10");
    EXPECT_FALSE(monster->isAttacking());

    engine::LogCapture log;
    engine::GameObject* fake = engine::GameObject::Create("Billboard");
    // The tag alone makes the monster look for a BuildingController. With none there it logs the
    // name and starts no attack.
    fake->SetTag("Building");
    monster->OnCollisionEnter({nullptr, nullptr, fake, {}});
    EXPECT_TRUE(log.Contains("No BuildingController component on building Billboard"));
    engine::GameObject* tree = engine::GameObject::Create("Tree");
    monster->OnCollisionEnter({nullptr, nullptr, tree, {}});
    EXPECT_FALSE(monster->isAttacking());
    EXPECT_EQ(monster->score(), 10);
}

// The monster's body and a car, made in either order: the side with the lower handle hears of the
// touch first, and a car that crashes in its own reaction must not cost the monster the score.
TEST(PlayerUtilityContactTest, AUtilityScoresWhetherItWasMadeBeforeOrAfterTheMonster) {
    for (const bool utilityFirst : {true, false}) {
        SCOPED_TRACE(utilityFirst ? "utility made first" : "utility made second");
        testing_support::MonsterScene scene;
        scene.MakeRoot();
        UtilityController* car = utilityFirst ? scene.AddUtility("Car", 10) : nullptr;
        scene.Build();
        // Without gravity the body stays where it is, so the car placed beside it is still in
        // reach when physics looks for contacts.
        scene.monsterObject->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        scene.monsterObject->AddComponent<engine::CapsuleCollider>();
        if (!car) car = scene.AddUtility("Car", 10);
        car->transform()->SetPosition({0, 0, -50});
        scene.Run(scene.kFrame);  // the car's set-up, away from the monster

        car->transform()->SetPosition(scene.Position() + engine::Vector3{0, 0, 0.5f});
        // Fetched before the contact, because the check below reads the collider after the car has
        // crashed.
        const engine::Ref<engine::Collider> volume(car->GetComponent<engine::Collider>());
        scene.Run(0.1);
        EXPECT_FALSE(volume->enabled());  // crashed at the touch
        EXPECT_EQ(scene.monster->score(), 10);
    }
}

}  // namespace
