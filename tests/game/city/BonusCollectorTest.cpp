/*
 * Puts collectable bonuses into a small running city and checks what a pickup does to the player's
 * record, the HUD, the sounds and the bonus object itself. The fixture builds a HUD and a monster
 * at the origin; a test then drops bonuses around it and either calls the collect method directly
 * or lets frames pass until a touch or the magnet does it. Expected values are mostly taken
 * relative to what the record held just before. A collected bonus is destroyed, so tests watch it
 * through a Ref, which turns false once the object is gone, and not through the raw component
 * pointer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "CityScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/city/BonusCollector.h"
#include "game/city/FirebreathBonusCollector.h"
#include "game/city/HeartBonusCollector.h"
#include "game/city/RageBonusCollector.h"
#include "game/core/LevelDataClass.h"
#include "game/core/MonsterSelector.h"
#include "game/core/PersistentDataManager.h"
#include "game/core/UpgradesManager.h"
#include "game/monster/PlayerColliderScript.h"
#include "game/ui/hud/UIIngameController.h"
#include "game/ui/hud/UIToastLabel.h"

using namespace Marnivo;

namespace {

// A bonus object of collector T; with a trigger volume it can also be collected by touch.
template <class T>
engine::Prefab BonusTemplate(BonusType type, bool withTrigger) {
    // The setup function runs later, when a copy is instantiated, so it captures both arguments by
    // value; references would dangle by then.
    return engine::Prefab(ToString(type), [type, withTrigger](engine::GameObject& bonus) {
        if (withTrigger) {
            // Kinematic and without gravity, the bonus is moved by its collector or by the test,
            // never by physics, so the exact position checks hold.
            auto* body = bonus.AddComponent<engine::Rigidbody>();
            body->SetKinematic(true);
            body->SetUseGravity(false);
            auto* sphere = bonus.AddComponent<engine::SphereCollider>();
            sphere->SetTrigger(true);
            sphere->SetRadius(0.3f);
        }
        bonus.AddComponent<T>()->bonusType = type;
    });
}

// The monster at the origin under its selector, with the HUD it keeps up to date: 50 of 100 health, a
// heart gives 30, magnet radius 3 pulling 10 faster each frame.
class CollectorTest : public city_test::CityTest {
protected:
    // Health 50 of 100 with a refill of 30 leaves room for one whole heart and one that is cut
    // short at the maximum.
    void SetUp() override {
        data.hpUpgrade = {{100}, {}};
        data.hpStartUpgrade = {{50}, {}};
        data.hpRefillUpgrade = {{30}, {}};
        CityTest::SetUp();
        record = PersistentDataManager::Instance();
        record->selectedMonster = 0;
        {
            // The HUD and the monster are built in one scope, and their references to each other
            // are set before the first frame runs.
            engine::World::BuildScope scope(engine::World::Current());
            engine::GameObject* hudObject = engine::GameObject::Create("HUD");
            hud = hudObject->AddComponent<UIIngameController>();
            hud->coinsText = engine::GameObject::Create("Coins", hudObject)->AddComponent<engine::Text>();
            hud->hpBar = engine::GameObject::Create("HpBar", hudObject)->AddComponent<engine::Image>();
            hud->hpText = engine::GameObject::Create("HpText", hudObject)->AddComponent<engine::Text>();
            hud->rageButton = MakeChargeButton("RageButton", hudObject);
            hud->fireBreathButton = MakeChargeButton("FireBreathButton", hudObject);
            engine::GameObject* toastObject = engine::GameObject::Create("WindowCollect", hudObject);
            toast = toastObject->AddComponent<UIToastLabel>();
            toast->toastText = engine::GameObject::Create("Text", toastObject)->AddComponent<engine::Text>();
            // Hidden at the start, so that an active toast later on can only mean that a pickup
            // showed it.
            toastObject->SetActive(false);

            engine::GameObject* selector = engine::GameObject::Create("Monsters");
            selector->AddComponent<MonsterSelector>();
            monster = engine::GameObject::Create("Vorgan", selector);
            monster->SetTag("Vorgan");
            monster->AddComponent<engine::CapsuleCollider>();
            auto* body = monster->AddComponent<engine::Rigidbody>();
            // Nothing may move or tip the monster: the magnet tests take the length of a bonus's
            // position as its distance to the monster, which is right only while it stands at the
            // origin.
            body->SetUseGravity(false);
            body->FreezeRotation(true, true, true);
            monsterState = monster->AddComponent<PlayerColliderScript>();
            monsterState->uiController = hud;
        }
        hud->windowCollect = toast;
        world.Run(0.2);  // the monster fills its displays
    }

    // A power button with its blink animation and its charge counter under its first child.
    static engine::Button* MakeChargeButton(const std::string& name, engine::GameObject* parent) {
        // The state names and the Icon/Count hierarchy made here are what BlinkOf and CountOn look
        // up by name, so a change here has to be made there too.
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        auto* button = object->AddComponent<engine::Button>();
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->layers.push_back({"Base Layer", {{"RageAdd_Idle", 1}, {"RageAdd_Blink", 1}}, ""});
        object->AddComponent<engine::Animator>()->SetController(controller);
        engine::GameObject* icon = engine::GameObject::Create("Icon", object);
        engine::GameObject::Create("Count", icon)->AddComponent<engine::Text>();
        return button;
    }

    static std::string CountOn(const engine::Ref<engine::Button>& button) {
        return button->gameObject()->FindChild("Icon/Count")->GetComponent<engine::Text>()->text;
    }
    static std::string BlinkOf(const engine::Ref<engine::Button>& button) {
        return button->GetComponent<engine::Animator>()->CurrentStateName();
    }

    // Each call makes its own prefab and returns the collector on the new copy. The pointer is not
    // owning and dangles once the bonus is collected and a frame has passed.
    template <class T>
    T* Drop(BonusType type, const engine::Vector3& at, bool withTrigger = false) {
        return engine::Instantiate(BonusTemplate<T>(type, withTrigger), at, engine::IdentityRotation())
            ->template GetComponent<T>();
    }

    PersistentDataManager* record = nullptr;
    UIIngameController* hud = nullptr;
    UIToastLabel* toast = nullptr;
    engine::GameObject* monster = nullptr;
    PlayerColliderScript* monsterState = nullptr;
};

// The second CollectBonus comes in the same frame as the first, while the object still exists. It
// must add nothing, so the sound, the coin and both counters go up by exactly one.
TEST_F(CollectorTest, RadiationIsACoinCountedAsCollectedAndShownOnTheCoinDisplay) {
    const int32_t coins = record->coinCount;
    const int32_t collected = LevelDataClass::radCollected;
    // Compared with its own earlier value, not with a fixed one, so the check holds whatever state
    // the setup left the record in.
    const bool saved = record->IsDataSaved();
    BonusCollector* bonus = Drop<BonusCollector>(BonusType::Radiation, {5, 0, 5});
    engine::Ref<engine::GameObject> ref(bonus->gameObject());
    world.Frame();
    bonus->CollectBonus();
    bonus->CollectBonus();  // at most once
    EXPECT_EQ(Plays("CoinCollected"), 1);
    EXPECT_EQ(record->coinCount, coins + 1);
    EXPECT_EQ(LevelDataClass::radCollected, collected + 1);
    EXPECT_EQ(Stat(LevelTaskType::Radiation), 1);
    EXPECT_EQ(hud->coinsText->text, std::to_string(coins + 1));
    EXPECT_EQ(record->IsDataSaved(), saved);  // the record changes in memory only
    world.Frame();
    EXPECT_FALSE(ref);
}

TEST_F(CollectorTest, APowerChargeIsCountedShownToastedAndItsButtonBlinks) {
    // The pointer to member lets one loop read either counter, while the flag picks the collector
    // class and which of the two buttons should react.
    struct Case {
        BonusType type;
        int32_t PersistentDataManager::*count;
        const char* toastText;
        bool rage;
    };
    const Case cases[] = {
        {BonusType::Rage, &PersistentDataManager::rageCount, "+1 RAGE!", true},
        {BonusType::Firebreath, &PersistentDataManager::firebreathCount, "+1 FIREBREATH!", false},
    };
    // Both powers play the same clip, so the expected number of plays carries on from case to
    // case: 1 after rage, 2 after firebreath.
    int sounds = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        // The rage case ends with the rage button blinking. Without this reset the firebreath
        // case, which expects the rage button to be idle, could fail because of the case before
        // it.
        for (const auto& button : {hud->rageButton, hud->fireBreathButton}) {
            button->GetComponent<engine::Animator>()->Play("RageAdd_Idle");
        }
        toast->gameObject()->SetActive(false);
        const int32_t before = record->*c.count;
        // The cast gives both branches a common pointer type; the two collector classes do not
        // convert to each other. Only the chosen branch drops a bonus.
        BonusCollector* bonus =
            c.rage ? static_cast<BonusCollector*>(Drop<RageBonusCollector>(c.type, {5, 0, 5}))
                   : Drop<FirebreathBonusCollector>(c.type, {5, 0, 5});
        engine::Ref<engine::GameObject> ref(bonus->gameObject());
        world.Frame();
        bonus->CollectBonus();
        EXPECT_EQ(Plays("RageCollected"), ++sounds);
        EXPECT_EQ(record->*c.count, before + 1);
        const auto& own = c.rage ? hud->rageButton : hud->fireBreathButton;
        const auto& other = c.rage ? hud->fireBreathButton : hud->rageButton;
        EXPECT_EQ(CountOn(own), std::to_string(before + 1));
        EXPECT_TRUE(toast->gameObject()->activeSelf());
        EXPECT_EQ(toast->toastText->text, c.toastText);
        EXPECT_EQ(BlinkOf(own), "RageAdd_Blink");
        EXPECT_EQ(BlinkOf(other), "RageAdd_Idle");
        world.Frame();
        EXPECT_FALSE(ref);
    }
    EXPECT_EQ(Plays("CoinCollected"), 0);
}

TEST_F(CollectorTest, APickupOnAFullCountStaysAtTheLimit) {
    // One more than this value does not fit in an int32_t, and signed overflow is undefined, so a
    // collector has to test for the limit before it adds.
    constexpr int32_t kFull = std::numeric_limits<int32_t>::max();
    record->coinCount = record->rageCount = record->firebreathCount = kFull;
    BonusCollector* bonuses[] = {Drop<BonusCollector>(BonusType::Radiation, {5, 0, 5}),
                                 Drop<RageBonusCollector>(BonusType::Rage, {5, 0, 5}),
                                 Drop<FirebreathBonusCollector>(BonusType::Firebreath, {5, 0, 5})};
    world.Frame();
    for (BonusCollector* bonus : bonuses) bonus->CollectBonus();
    EXPECT_EQ(record->coinCount, kFull);
    EXPECT_EQ(record->rageCount, kFull);
    EXPECT_EQ(record->firebreathCount, kFull);
}

TEST_F(CollectorTest, AHeartGivesBackTheRefillUpToTheMonstersMaximum) {
    ASSERT_EQ(monsterState->hp(), 50);
    const int32_t coins = record->coinCount;
    // The first heart takes 50 to 80; the second would reach 110 and is cut to 100.
    for (float expected : {80.0f, 100.0f}) {
        HeartBonusCollector* heart = Drop<HeartBonusCollector>(BonusType::Heart, {5, 0, 5});
        world.Frame();
        heart->CollectBonus();
        EXPECT_EQ(monsterState->hp(), expected);
    }
    EXPECT_EQ(hud->hpText->text, "100/100");
    EXPECT_EQ(Plays("HeartCollected"), 2);
    EXPECT_EQ(record->coinCount, coins);
}

TEST_F(CollectorTest, ATouchBeforeTheBonusIsArmedIsIgnoredAndTheNextTouchCollectsIt) {
    // At 0.3 from the monster the bonus lies within the half unit in which the magnet collects, so
    // with the magnet on it would be gone before the touch could be tested.
    UpgradesManager::instance->magnetUpgrade = {{0}, {}};  // no magnet: only touches collect
    const int32_t coins = record->coinCount;
    BonusCollector* bonus = Drop<BonusCollector>(BonusType::Radiation, {0.3f, 0, 0}, true);
    engine::Ref<engine::GameObject> ref(bonus->gameObject());
    // The bonus overlaps the monster from the start and gets armed during this second. Staying in
    // contact does not collect it: only a touch that begins after arming counts.
    world.Run(1);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(bonus->armed());

    // Moving away for a few frames ends the old contact, so that the return begins a new one.
    bonus->transform()->SetPosition({10, 0, 0});
    world.Run(0.2);
    EXPECT_TRUE(ref);
    bonus->transform()->SetPosition({0.3f, 0, 0});
    world.Run(0.1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(record->coinCount, coins + 1);
}

TEST_F(CollectorTest, TheMagnetCollectsWithinHalfAUnitOnceTheBonusIsArmed) {
    // Without acceleration both bonuses stay where they were dropped, 0.45 and 0.55 away, so only
    // the half unit limit decides between them.
    UpgradesManager::instance->magnetAccelUpgrade = {{0}, {}};  // pulled by nothing
    BonusCollector* near = Drop<BonusCollector>(BonusType::Radiation, {0.45f, 0, 0});
    BonusCollector* beyond = Drop<BonusCollector>(BonusType::Radiation, {0, 0, -0.55f});
    engine::Ref<engine::GameObject> nearRef(near->gameObject()), beyondRef(beyond->gameObject());
    // Still there after 0.45 seconds and gone by 0.55: arming happens between the two, and a bonus
    // already in range is then collected without any touch.
    world.Run(0.45);
    EXPECT_TRUE(nearRef);
    world.Run(0.1);
    EXPECT_FALSE(nearRef);
    world.Run(2);
    ASSERT_TRUE(beyondRef);
    EXPECT_EQ(beyond->transform()->position(), (engine::Vector3{0, 0, -0.55f}));
}

TEST_F(CollectorTest, InsideTheMagnetRadiusABonusGainsTheAccelerationEachFrameAndOutsideItStops) {
    // With a radius of 3, one bonus starts just outside at 3.05 and the other just inside at 2.9,
    // on different axes so that their paths stay apart.
    BonusCollector* outside = Drop<BonusCollector>(BonusType::Radiation, {3.05f, 0, 0});
    BonusCollector* inside = Drop<BonusCollector>(BonusType::Radiation, {0, 0, 2.9f});
    engine::Ref<engine::GameObject> insideRef(inside->gameObject()), outsideRef(outside->gameObject());
    const engine::Vector3 dropped = inside->transform()->position();
    // The frame that arms the bonus also gives it its first pull, so when this loop ends the speed
    // is already 10 and the first step has been made.
    while (!inside->armed()) {
        ASSERT_TRUE(insideRef);
        EXPECT_EQ(inside->transform()->position(), dropped);  // not armed yet: it waits
        world.Frame();
    }
    // At 60 frames a second the speeds 10, 20 and 30 give steps of about 0.167, 0.333 and 0.5, so
    // the distance goes from 2.9 to 2.73, 2.4 and 1.9. The frame after the last check brings it to
    // about 1.23, still beyond the half unit, so the bonus must survive the loop.
    float distance = 2.9f;
    for (float speed : {10.0f, 20.0f, 30.0f}) {
        EXPECT_EQ(inside->pullSpeed(), speed);
        const float now = glm::length(inside->transform()->position());
        EXPECT_NEAR(distance - now, speed / 60, 1e-4f);  // straight at the monster, speed times the frame
        EXPECT_NEAR(inside->transform()->position().x, 0, 1e-6f);
        distance = now;
        world.Frame();
        ASSERT_TRUE(insideRef);
    }

    // Leaving the radius sets the speed to zero instead of keeping it, so after the monster's
    // return the pull builds up from nothing again and still brings the bonus in within a second.
    monster->transform()->SetPosition({0, 0, -50});  // out of reach: the pull is lost
    world.Frame();
    EXPECT_EQ(inside->pullSpeed(), 0);
    monster->transform()->SetPosition({0, 0, 0});
    world.Run(1);
    EXPECT_FALSE(insideRef);
    ASSERT_TRUE(outsideRef);
    EXPECT_EQ(outside->pullSpeed(), 0);
    EXPECT_EQ(outside->transform()->position(), (engine::Vector3{3.05f, 0, 0}));
}

}  // namespace
